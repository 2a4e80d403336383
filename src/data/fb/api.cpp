/*
 * Gives the engine's master interface, fetched once on first use, and its utility interface.
 */
#include "data/fb/api.h"

namespace fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

} // namespace fb
