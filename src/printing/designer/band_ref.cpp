/*
 * Locates, names, adds and removes the bands of a report template through BandRef values.
 * Page-level bands are optionals found by kind. Data bands form a tree reached by an index path,
 * each owning an optional header, an optional footer and nested detail bands. bandRefs lists them
 * in print order; bandAt and dataBandAt resolve a ref back to its band or to null, and the const
 * overloads reuse the non-const ones.
 */
#include "printing/designer/band_ref.h"

namespace designer {

using report::Band;
using report::DataBand;
using report::ReportTemplate;

namespace {

constexpr double defaultBandHeight = 10;

// Depth first: for each data band its header, itself, its nested data bands, then its footer. The
// shared path grows and shrinks around each visit and every ref stores a copy, e.g. {0, 1} for the
// second nested band of the first top-level one.
void collectDataBands(const std::vector<DataBand>& bands, std::vector<int>& path, std::vector<BandRef>& out)
{
    for (int i = 0; i < int(bands.size()); ++i) {
        path.push_back(i);
        const DataBand& data = bands[size_t(i)];
        if (data.header)
            out.push_back({BandKind::DataHeader, path});
        out.push_back({BandKind::Data, path});
        collectDataBands(data.details, path, out);
        if (data.footer)
            out.push_back({BandKind::DataFooter, path});
        path.pop_back();
    }
}

// Null for the three data-band kinds, which callers use to tell the two families apart.
std::optional<Band>* optionalBand(ReportTemplate& t, BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return &t.title;
    case BandKind::PageHeader: return &t.pageHeader;
    case BandKind::Summary: return &t.summary;
    case BandKind::PageFooter: return &t.pageFooter;
    default: return nullptr;
    }
}

// The list of data bands that holds the one at `path`, or null.
std::vector<DataBand>* siblingsOf(ReportTemplate& t, const std::vector<int>& path)
{
    if (path.empty())
        return nullptr;
    if (path.size() == 1)
        return &t.dataBands;
    DataBand* parent = dataBandAt(t, std::vector<int>(path.begin(), path.end() - 1));
    return parent ? &parent->details : nullptr;
}

} // namespace

std::vector<BandRef> bandRefs(const ReportTemplate& t)
{
    std::vector<BandRef> out;
    if (t.title)
        out.push_back({BandKind::Title, {}});
    if (t.pageHeader)
        out.push_back({BandKind::PageHeader, {}});
    std::vector<int> path;
    collectDataBands(t.dataBands, path, out);
    if (t.summary)
        out.push_back({BandKind::Summary, {}});
    if (t.pageFooter)
        out.push_back({BandKind::PageFooter, {}});
    return out;
}

// Each index picks from the previous band's details; any out-of-range index gives null, and so
// does an empty path.
DataBand* dataBandAt(ReportTemplate& t, const std::vector<int>& path)
{
    std::vector<DataBand>* level = &t.dataBands;
    DataBand* found = nullptr;
    for (int index : path) {
        if (index < 0 || index >= int(level->size()))
            return nullptr;
        found = &(*level)[size_t(index)];
        level = &found->details;
    }
    return found;
}

const DataBand* dataBandAt(const ReportTemplate& t, const std::vector<int>& path)
{
    return dataBandAt(const_cast<ReportTemplate&>(t), path);
}

Band* bandAt(ReportTemplate& t, const BandRef& ref)
{
    // For a page-level kind the result is null when that optional band is absent.
    if (std::optional<Band>* band = optionalBand(t, ref.kind))
        return *band ? &**band : nullptr;
    DataBand* data = dataBandAt(t, ref.dataPath);
    if (!data)
        return nullptr;
    if (ref.kind == BandKind::Data)
        return &data->band;
    std::optional<Band>& band = ref.kind == BandKind::DataHeader ? data->header : data->footer;
    return band ? &*band : nullptr;
}

const Band* bandAt(const ReportTemplate& t, const BandRef& ref)
{
    return bandAt(const_cast<ReportTemplate&>(t), ref);
}

QString bandCaption(const ReportTemplate& t, const BandRef& ref)
{
    switch (ref.kind) {
    case BandKind::Title: return QStringLiteral("Başlık");
    case BandKind::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case BandKind::DataHeader: return QStringLiteral("Veri Başlığı");
    case BandKind::Data: {
        const DataBand* data = dataBandAt(t, ref.dataPath);
        return QStringLiteral("Veri: %1").arg(data ? data->dataset : QString());
    }
    case BandKind::DataFooter: return QStringLiteral("Veri Altlığı");
    case BandKind::Summary: return QStringLiteral("Özet");
    case BandKind::PageFooter: return QStringLiteral("Sayfa Altlığı");
    }
    return {};
}

BandRef addBand(ReportTemplate& t, BandKind kind, const BandRef& near, const QString& dataset)
{
    // A page-level band is created at the default height only when absent; an existing one keeps
    // its objects.
    if (std::optional<Band>* band = optionalBand(t, kind)) {
        if (!*band)
            *band = Band{defaultBandHeight, {}};
        return {kind, {}};
    }
    // A data band is always appended at the top level, whatever `near` is, so its path is just its
    // new index.
    if (kind == BandKind::Data) {
        DataBand data;
        data.dataset = dataset;
        data.band.height = defaultBandHeight;
        t.dataBands.push_back(data);
        return {kind, {int(t.dataBands.size()) - 1}};
    }
    // A header or footer goes on the data band `near` points to, or else on the first top-level
    // one; with no data bands nothing changes and `near` comes back.
    DataBand* data = dataBandAt(t, near.dataPath);
    if (!data) {
        if (t.dataBands.empty())
            return near;
        data = &t.dataBands.front();
    }
    std::optional<Band>& band = kind == BandKind::DataHeader ? data->header : data->footer;
    if (!band)
        band = Band{defaultBandHeight, {}};
    const std::vector<int> path = near.dataPath.empty() ? std::vector<int>{0} : near.dataPath;
    return {kind, path};
}

void removeBand(ReportTemplate& t, const BandRef& ref)
{
    if (std::optional<Band>* band = optionalBand(t, ref.kind)) {
        band->reset();
        return;
    }
    if (ref.kind == BandKind::Data) {
        // The dataBandAt check rejects an out-of-range last index before erasing; data bands after
        // the erased one shift down, so their paths now point one place earlier.
        if (std::vector<DataBand>* siblings = siblingsOf(t, ref.dataPath); siblings && dataBandAt(t, ref.dataPath))
            siblings->erase(siblings->begin() + ref.dataPath.back());
        return;
    }
    if (DataBand* data = dataBandAt(t, ref.dataPath))
        (ref.kind == BandKind::DataHeader ? data->header : data->footer).reset();
}

} // namespace designer
