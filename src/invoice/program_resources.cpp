/*
 * Registers the app resource block only once, however many times this is called.
 */
#include "invoice/program_resources.h"

#include <QtGlobal>

void loadProgramResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    (void)loaded;
}
