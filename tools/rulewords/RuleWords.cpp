/*
 * Joins two CSV tables into a list of text pictures and draws a picture from that list to a PNG
 * with alpha. ListPictures comes first: it matches rule rows to texts by number and yields both
 * languages of each rule, or an error and no pictures. RenderPicture then lays one text out twice
 * at the same width, once to learn its height and once on a target of that size. Table problems, a
 * font that is not found and failed writes come back as error strings for the caller to report.
 */
#include "tools/rulewords/RuleWords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/TextLayout.h"
#include "tools/tables/Csv.h"

namespace rulewords {

namespace {

constexpr std::uint32_t kFirstRuleText = 200;
// The ink of the rule pages: the dark brown of the game's body texts.
constexpr rt::Color32 kInk{74, 44, 20, 255};

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty pattern matches anywhere and the loop would
// not end.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The rows of a table by the names of its header, or an error naming the missing column.
struct Table {
    std::vector<std::map<std::string, std::string>> rows;
    // Source line of the row at the same index in `rows`, so that an error can point into the CSV.
    std::vector<int> lines;
    std::string error;
};

Table ReadTable(std::string_view text, std::string_view name, std::initializer_list<const char*> columns) {
    Table table;
    const tablegen::CsvResult csv = tablegen::ParseCsv(text);
    if (!csv.error.empty()) {
        table.error = std::string(name) + ":" + std::to_string(csv.errorLine) + ": " + csv.error;
        return table;
    }
    if (csv.rows.empty()) {
        table.error = std::string(name) + ": no header row";
        return table;
    }
    const auto& header = csv.rows[0].fields;
    for (const char* column : columns) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
            table.error = std::string(name) + ": no column '" + column + "'";
            return table;
        }
    }
    for (std::size_t r = 1; r < csv.rows.size(); ++r) {
        std::map<std::string, std::string> row;
        // Stops at the shorter of header and row: surplus fields are dropped, and a missing field
        // leaves its key out of the map.
        for (std::size_t c = 0; c < header.size() && c < csv.rows[r].fields.size(); ++c)
            row[header[c]] = csv.rows[r].fields[c];
        table.rows.push_back(std::move(row));
        table.lines.push_back(csv.rows[r].line);
    }
    return table;
}

// The device's pixels with their alpha (the device's own screenshots are made opaque).
bool SaveWithAlpha(rt::RenderDevice& device, const std::string& file) {
    // The readback below sees only what has been rendered so far, so this has to come first.
    device.Flush();
    const int w = device.View().pixelWidth, h = device.View().pixelHeight;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first failure, so a null surface is never dereferenced. The surface
    // and the readback must name the same pixel format, because the pixels are written straight
    // into the surface.
    bool ok = shot != nullptr &&
              SDL_RenderReadPixels(device.Native(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (shot != nullptr) SDL_FreeSurface(shot);
    return ok;
}

bool ParseId(const std::string& text, std::uint32_t& id) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end, while
    // an empty or overflowing text sets the error code.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LineBreaks(std::string_view text) {
    // Both patterns are two ordinary characters in the table, not a real newline: a\nb/nc becomes
    // three lines.
    return ReplaceAll(ReplaceAll(std::string(text), "\\n", "\n"), "/n", "\n");
}

PictureList ListPictures(std::string_view constStringCsv, std::string_view ruleCsv) {
    PictureList list;
    const Table texts = ReadTable(constStringCsv, "ConstStringData.csv", {"ID", "CN", "EN"});
    const Table rules = ReadTable(ruleCsv, "RuleData_1.csv", {"ID", "WordID"});
    if (!texts.error.empty() || !rules.error.empty()) {
        list.error = !texts.error.empty() ? texts.error : rules.error;
        return list;
    }
    // Points into texts.rows, which must stay alive and unchanged while the map is in use.
    std::map<std::uint32_t, const std::map<std::string, std::string>*> byId;
    for (const auto& row : texts.rows) {
        std::uint32_t id = 0;
        // Rows without a numeric ID are skipped, and emplace keeps the first row when an ID occurs
        // twice.
        if (ParseId(row.at("ID"), id)) byId.emplace(id, &row);
    }
    for (std::size_t r = 0; r < rules.rows.size(); ++r) {
        const auto& rule = rules.rows[r];
        const std::string where = "RuleData_1.csv:" + std::to_string(rules.lines[r]) + ": ";
        std::uint32_t id = 0;
        if (!ParseId(rule.at("ID"), id) || rule.at("WordID").empty()) {
            return {{}, where + "needs a numeric ID and a WordID"};
        }
        // Rule 3 takes its words from text 203.
        auto text = byId.find(kFirstRuleText + id);
        if (text == byId.end() || text->second->at("EN").empty() || text->second->at("CN").empty()) {
            list.error = where + "rule " + std::to_string(id) + " has no text " +
                         std::to_string(kFirstRuleText + id) + " in both languages in ConstStringData.csv";
            // Drops the pictures of earlier rules, so a failed list is never half full.
            list.pictures.clear();
            return list;
        }
        const std::string& sprite = rule.at("WordID");
        // English comes directly before Chinese, in the order of the rule table, and callers see
        // the pictures in this order.
        list.pictures.push_back({sprite, LineBreaks(text->second->at("EN")), "mljxx", 31});
        list.pictures.push_back({sprite + "_CN", LineBreaks(text->second->at("CN")), "mljxx", 32});
    }
    return list;
}

bool RenderPicture(const WordPicture& picture, float width, float pixelsPerUnit, const std::string& file,
                   PictureSize& size, std::string& error) {
    const rt::FontFace* face = rt::FontLibrary::Instance().Find(picture.font);
    if (face == nullptr || face->files.empty()) {
        error = "no font for Font/" + picture.font;
        return false;
    }
    // 1. Measure: the block's height at this width, on a scratch target.
    rt::TextSettings settings;
    settings.face = face;
    settings.fontSize = picture.fontSize;
    settings.lineSpacing = 1.2f;
    settings.color = kInk;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.x0 = -width / 2;
    settings.x1 = width / 2;
    // A box far taller than a page, so the height does not constrain the measurement. Only the
    // width matters here, and it stays the same for the drawing pass so that the lines wrap alike.
    settings.y0 = -100000;
    settings.y1 = 0;
    // Nothing is drawn on this target. It only supplies the glyphs that measuring needs, so its
    // size does not matter.
    auto scratch = rt::RenderDevice::CreateOffscreen(8, 8);
    if (!scratch) {
        error = "no offscreen target";
        return false;
    }
    rt::Mesh mesh;
    const rt::TextMetrics metrics = rt::LayoutText(scratch->Glyphs(), picture.text, settings, mesh);
    size.width = width;
    // Half a font size of spare room, rounded up to a whole unit: a block 100 high at size 31
    // gives 115.5, so 116.
    size.height = std::ceil(metrics.height + picture.fontSize * 0.5f);
    // 2. Draw: the block centred on the target, which spans exactly the picture.
    const int pw = static_cast<int>(std::lround(size.width * pixelsPerUnit));
    const int ph = static_cast<int>(std::lround(size.height * pixelsPerUnit));
    auto device = rt::RenderDevice::CreateOffscreen(pw, ph);
    if (!device) {
        error = "no offscreen target of " + std::to_string(pw) + " x " + std::to_string(ph);
        return false;
    }
    // The box now has the picture's real height around the origin. Middle alignment splits the
    // spare room between top and bottom.
    settings.y0 = -size.height / 2;
    settings.y1 = size.height / 2;
    settings.alignment = rt::TextAnchor::MiddleLeft;
    // The first mesh was built from the scratch device's glyphs, so the text is laid out afresh
    // with those of the target.
    mesh = {};
    rt::LayoutText(device->Glyphs(), picture.text, settings, mesh);
    // Cleared to the ink's colour at zero alpha, so blended edges keep the ink's colour.
    device->BeginFrame({kInk.r / 255.0f, kInk.g / 255.0f, kInk.b / 255.0f, 0.0f});
    // One factor, taken from the width, scales both axes, so the letters keep their proportions.
    const float toDevice = device->View().Width() / size.width;  // picture units -> device canvas units
    device->Draw(mesh, rt::Affine2{toDevice, 0, 0, toDevice, 0, 0});
    if (!SaveWithAlpha(*device, file)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace rulewords
