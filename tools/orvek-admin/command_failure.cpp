/*
 * Runs a command and turns each known exception type into a prefixed Turkish line on standard
 * error. It returns 0 on success and 1 for any of these failures; exceptions of other types pass
 * through.
 */
#include "command_failure.h"

#include "console.h"

#include "core/file_write_error.h"
#include "data/fb/error.h"
#include "printing/report_error.h"

int runCommand(const std::function<void()>& command)
{
    try {
        command();
        return 0;
    } catch (const CommandFailure& f) {
        err() << "Hata: " << f.message << Qt::endl;
    } catch (const fb::Error& e) {
        err() << "Veri tabanı hatası: " << e.message() << Qt::endl;
    } catch (const core::FileWriteError& e) {
        err() << "Hata: " << e.message() << Qt::endl;
    } catch (const report::ReportError& e) {
        err() << "Rapor hatası: " << e.message() << Qt::endl;
    }
    return 1;
}
