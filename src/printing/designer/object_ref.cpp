/*
 * Resolves an ObjectRef to its object, or gives null when the band is missing or the index lies
 * outside the band's list; the const overload reuses the other one.
 */
#include "printing/designer/object_ref.h"

namespace designer {

report::ReportObject* objectAt(report::ReportTemplate& reportTemplate, const ObjectRef& ref)
{
    // Only the outer size is checked: the mutable overload hands out a pointer into the band's
    // vector.
    report::Band* band = bandAt(reportTemplate, ref.band);
    if (!band || ref.index < 0 || ref.index >= int(band->objects.size()))
        return nullptr;
    return &band->objects[size_t(ref.index)];
}

const report::ReportObject* objectAt(const report::ReportTemplate& reportTemplate, const ObjectRef& ref)
{
    return objectAt(const_cast<report::ReportTemplate&>(reportTemplate), ref);
}

} // namespace designer
