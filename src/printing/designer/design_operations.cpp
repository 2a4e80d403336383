/*
 * Carries out the designer's edits on a report template: creating objects with default sizes,
 * adding them under unique names, deleting, moving, resizing, aligning, matching sizes,
 * restacking, setting properties, and copying and pasting through the template writer and reader.
 * Objects are addressed by ObjectRef, a band plus an index into that band's object list, so every
 * edit that removes or reorders entries also rewrites the selection to match. Copy packs the
 * selected objects into the title band of a fresh template and serialises it. Paste reads that
 * back and adds each object through addObject, which gives it a new name.
 */
#include "printing/designer/design_operations.h"

#include "printing/designer/object_geometry.h"
#include "printing/template_reader.h"
#include "printing/template_writer.h"

#include <algorithm>

namespace designer {

using namespace report;

namespace {

constexpr double defaultWidth = 30;
constexpr double textHeight = 5;
constexpr double rowBandHeight = 2 * textHeight;
constexpr double boxHeight = 15;
constexpr double barcodeWidth = 40;
constexpr double qrSide = 20;

// Collects the names of every object in every band, then tries stem1, stem2 and so on, returning
// the first one not taken; with Box1 and Box3 taken and stem Box, it returns Box2.
QString uniqueName(const ReportTemplate& t, const QString& stem)
{
    QStringList taken;
    for (const BandRef& ref : bandRefs(t)) {
        for (const ReportObject& object : bandAt(t, ref)->objects)
            taken << nameOf(object);
    }
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

// Selected objects of each band moved to the front or the back of its list, in their order.
void restack(ReportTemplate& t, Selection& selection, bool toFront)
{
    // result collects the new refs of the picked objects, so the selection follows them to their
    // new indices.
    Selection result;
    for (const BandRef& ref : bandRefs(t)) {
        std::vector<ReportObject>& objects = bandAt(t, ref)->objects;
        std::vector<ReportObject> picked;
        std::vector<ReportObject> rest;
        for (int i = 0; i < int(objects.size()); ++i) {
            // Membership is tested by ref, so the band's list splits in order into picked and
            // rest, each keeping its relative order.
            const bool selected = std::find(selection.begin(), selection.end(), ObjectRef{ref, i}) != selection.end();
            (selected ? picked : rest).push_back(objects[size_t(i)]);
        }
        // Bands with no selected object are left untouched and add nothing to the new selection.
        if (picked.empty())
            continue;
        // To the front, picked goes after rest and starts at index rest.size(); to the back it
        // starts at 0. With five objects and indices 1 and 3 selected, to front gives the order
        // 0,2,4,1,3 and selects indices 3 and 4.
        const int first = toFront ? int(rest.size()) : 0;
        objects = toFront ? rest : picked;
        objects.insert(objects.end(), toFront ? picked.begin() : rest.begin(), toFront ? picked.end() : rest.end());
        for (int i = 0; i < int(picked.size()); ++i)
            result.push_back({ref, first + i});
    }
    // The selection is replaced wholesale, so the new refs are grouped band by band in bandRefs
    // order rather than in the user's pick order.
    selection = result;
}

} // namespace

// Every kind gets its top-left corner at `at`; a line is a horizontal segment of defaultWidth
// starting there.
ReportObject newObject(ObjectKind kind, QPointF at)
{
    switch (kind) {
    case ObjectKind::Text: {
        TextObject text;
        text.rect = {at, QSizeF(defaultWidth, textHeight)};
        text.text = QStringLiteral("Metin");
        return text;
    }
    case ObjectKind::Line: {
        LineObject line;
        line.from = at;
        line.to = at + QPointF(defaultWidth, 0);
        return line;
    }
    case ObjectKind::Rect: {
        RectObject rect;
        rect.rect = {at, QSizeF(defaultWidth, boxHeight)};
        return rect;
    }
    case ObjectKind::Picture: {
        PictureObject picture;
        picture.rect = {at, QSizeF(defaultWidth, boxHeight)};
        return picture;
    }
    case ObjectKind::Barcode: {
        BarcodeObject barcode;
        barcode.rect = {at, QSizeF(barcodeWidth, boxHeight)};
        barcode.data = QStringLiteral("123456789");
        return barcode;
    }
    }
    // Reached only for an ObjectKind value outside the enumerators, and yields a default text
    // object.
    return TextObject{};
}

// Does nothing when the band ref does not resolve. The name is set before the push, unique across
// all bands, and the selection then holds only the new last index.
void addObject(ReportTemplate& t, Selection& selection, const BandRef& ref, ReportObject object)
{
    Band* band = bandAt(t, ref);
    if (!band)
        return;
    setNameOf(object, uniqueName(t, objectKindName(object)));
    band->objects.push_back(std::move(object));
    selection = {ObjectRef{ref, int(band->objects.size()) - 1}};
}

void addBoundText(ReportTemplate& t, Selection& selection, const BandRef& ref, QPointF at, const QString& expression)
{
    const Band* band = bandAt(t, ref);
    if (!band)
        return;
    TextObject text;
    // A band no taller than rowBandHeight (10 mm) counts as a row band, and the text fills it from
    // its top for its full height; otherwise the text is textHeight (5 mm) tall at the drop point.
    // Negative coordinates are clamped to zero. Band height 8 with a drop at (12, 6) gives the
    // rect (12, 0, 30, 8).
    const bool rowBand = band->height <= rowBandHeight;
    text.rect = {std::max(at.x(), 0.0), rowBand ? 0 : std::max(at.y(), 0.0), defaultWidth,
                 rowBand ? band->height : textHeight};
    text.text = expression;
    addObject(t, selection, ref, text);
}

void deleteObjects(ReportTemplate& t, Selection& selection)
{
    Selection doomed = selection;
    // Erasing from the highest index down keeps lower indices of the same band valid while entries
    // go; sorting by index alone is enough because an erase shifts only its own band's list.
    std::sort(doomed.begin(), doomed.end(), [](const ObjectRef& a, const ObjectRef& b) { return a.index > b.index; });
    for (const ObjectRef& ref : doomed) {
        // The objectAt check skips refs that no longer point at an object.
        if (Band* band = bandAt(t, ref.band); band && objectAt(t, ref))
            band->objects.erase(band->objects.begin() + ref.index);
    }
    selection.clear();
}

void moveObjects(ReportTemplate& t, const Selection& selection, QPointF by)
{
    for (const ObjectRef& ref : selection) {
        // Every kind moves through its bounding rectangle with objectRect and setObjectRect, so
        // lines move like boxes; refs that do not resolve are skipped.
        if (ReportObject* object = objectAt(t, ref))
            setObjectRect(*object, objectRect(*object).translated(by));
    }
}

void resizeObjects(ReportTemplate& t, const Selection& selection, QSizeF by)
{
    for (const ObjectRef& ref : selection) {
        if (ReportObject* object = objectAt(t, ref)) {
            QRectF rect = objectRect(*object);
            // The top-left stays fixed, and expandedTo clamps each side at zero: a width of 3
            // shrunk by 5 becomes 0, not -2.
            rect.setSize((rect.size() + by).expandedTo(QSizeF(0, 0)));
            setObjectRect(*object, rect);
        }
    }
}

void setObjectRects(ReportTemplate& t, const Selection& selection, const std::vector<QRectF>& rects)
{
    // rects pairs with selection by position; the shorter of the two sets how many objects change.
    for (size_t i = 0; i < selection.size() && i < rects.size(); ++i) {
        if (ReportObject* object = objectAt(t, selection[i]))
            setObjectRect(*object, rects[i]);
    }
}

void alignObjects(ReportTemplate& t, const Selection& selection, Alignment alignment)
{
    const ReportObject* first = selection.empty() ? nullptr : objectAt(t, selection.front());
    if (!first)
        return;
    // The anchor is read once before the loop, and the first object aligns to itself, so it stays
    // put while the others line up on it.
    const QRectF anchor = objectRect(*first);
    for (const ObjectRef& ref : selection) {
        ReportObject* object = objectAt(t, ref);
        if (!object)
            continue;
        QRectF rect = objectRect(*object);
        switch (alignment) {
        case Alignment::Left: rect.moveLeft(anchor.left()); break;
        // With an anchor spanning x 10 to 40 (centre 25), an object 20 mm wide gets its left edge
        // at 15.
        case Alignment::HCenter: rect.moveLeft(anchor.center().x() - rect.width() / 2); break;
        case Alignment::Right: rect.moveRight(anchor.right()); break;
        case Alignment::Top: rect.moveTop(anchor.top()); break;
        case Alignment::VCenter: rect.moveTop(anchor.center().y() - rect.height() / 2); break;
        case Alignment::Bottom: rect.moveBottom(anchor.bottom()); break;
        }
        setObjectRect(*object, rect);
    }
}

void matchSize(ReportTemplate& t, const Selection& selection, SizeMatch match)
{
    const ReportObject* first = selection.empty() ? nullptr : objectAt(t, selection.front());
    if (!first)
        return;
    const QSizeF size = objectRect(*first).size();
    for (const ObjectRef& ref : selection) {
        if (ReportObject* object = objectAt(t, ref)) {
            QRectF rect = objectRect(*object);
            // Width copies only the width, Height only the height, Both copies both; each top-left
            // stays where it was.
            if (match != SizeMatch::Height)
                rect.setWidth(size.width());
            if (match != SizeMatch::Width)
                rect.setHeight(size.height());
            setObjectRect(*object, rect);
        }
    }
}

void bringToFront(ReportTemplate& t, Selection& selection)
{
    restack(t, selection, true);
}

void sendToBack(ReportTemplate& t, Selection& selection)
{
    restack(t, selection, false);
}

void setSelectionProperty(ReportTemplate& t, const Selection& selection, Property property, const QVariant& value)
{
    for (const ObjectRef& ref : selection) {
        if (ReportObject* object = objectAt(t, ref))
            setPropertyValue(*object, property, value);
    }
}

QByteArray copyObjects(const ReportTemplate& t, const Selection& selection)
{
    // The clipboard form is a whole template whose title band holds copies of the selected objects
    // in selection order; refs that do not resolve are skipped.
    ReportTemplate clip;
    clip.title = Band{};
    for (const ObjectRef& ref : selection) {
        if (const ReportObject* object = objectAt(t, ref))
            clip.title->objects.push_back(*object);
    }
    return writeTemplate(clip);
}

void pasteObjects(ReportTemplate& t, Selection& selection, const BandRef& ref, const QByteArray& copied)
{
    // The bytes are parsed before the band check, so unreadable bytes raise ReportError even when
    // the target band is missing.
    const ReportTemplate clip = readTemplate(copied);
    Band* band = bandAt(t, ref);
    // A missing band or a clip without a title band pastes nothing and leaves the selection as it
    // was.
    if (!band || !clip.title)
        return;
    Selection pasted;
    // Each object keeps its copied coordinates but gets a fresh unique name from addObject; the
    // one-entry selection that call leaves gives its new index, and all pasted objects end up
    // selected.
    for (ReportObject object : clip.title->objects) {
        Selection one;
        addObject(t, one, ref, std::move(object));
        pasted.insert(pasted.end(), one.begin(), one.end());
    }
    selection = pasted;
}

} // namespace designer
