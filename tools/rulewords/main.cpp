// rulewords: makes the rule pages' text pictures from the interface texts, so the words on
// the pages stay table data a translator edits and are drawn with the game's own fonts.
//
//   rulewords --assets DIR --texts ConstStringData.csv --rules RuleData_1.csv --out DIR [--width W]
//
// Writes OUT/Image/Rule/<sprite>.png for each rule page in English and Chinese, and the atlas
// index OUT/Atlas/Rule.json naming them with their sizes in canvas units.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Assets.h"
#include "tools/rulewords/RuleWords.h"

namespace {

constexpr float kPixelsPerUnit = 2.0f;  // crisp on screens up to twice the canvas resolution

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: rulewords --assets DIR --texts CSV --rules CSV --out DIR [--width W]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, texts, rules, out;
    float width = 900;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--assets") {
            assets = value;
        } else if (flag == "--texts") {
            texts = value;
        } else if (flag == "--rules") {
            rules = value;
        } else if (flag == "--out") {
            out = value;
        } else if (flag == "--width") {
            width = std::stof(value);
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || assets.empty() || texts.empty() || rules.empty() || out.empty() || width <= 0)
        return Usage();

    std::string textCsv, ruleCsv;
    if (!ReadFile(texts, textCsv) || !ReadFile(rules, ruleCsv)) {
        std::fprintf(stderr, "rulewords: cannot read %s or %s\n", texts.c_str(), rules.c_str());
        return 1;
    }
    const rulewords::PictureList list = rulewords::ListPictures(textCsv, ruleCsv);
    if (!list.error.empty()) {
        std::fprintf(stderr, "rulewords: %s\n", list.error.c_str());
        return 1;
    }
    // The fonts are named as the game names them (Font/NAME.json under the assets).
    rt::Assets::SetRoots({assets});
    const std::filesystem::path images = std::filesystem::path(out) / "Image" / "Rule";
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(std::filesystem::path(out) / "Atlas");

    std::string index = "{\n  \"sprites\": {\n";
    for (std::size_t i = 0; i < list.pictures.size(); ++i) {
        const rulewords::WordPicture& picture = list.pictures[i];
        rulewords::PictureSize size;
        std::string error;
        const std::string file = (images / (picture.sprite + ".png")).string();
        if (!rulewords::RenderPicture(picture, width, kPixelsPerUnit, file, size, error)) {
            std::fprintf(stderr, "rulewords: %s: %s\n", picture.sprite.c_str(), error.c_str());
            return 1;
        }
        index += "    \"" + picture.sprite + "\": {\"file\": \"Image/Rule/" + picture.sprite +
                 "\", \"size\": [" + std::to_string(static_cast<int>(size.width)) + ", " +
                 std::to_string(static_cast<int>(size.height)) + "]}" +
                 (i + 1 < list.pictures.size() ? ",\n" : "\n");
    }
    index += "  }\n}\n";
    std::ofstream atlas(std::filesystem::path(out) / "Atlas" / "Rule.json", std::ios::binary);
    atlas << index;
    if (!atlas) {
        std::fprintf(stderr, "rulewords: cannot write the atlas index under %s\n", out.c_str());
        return 1;
    }
    return 0;
}
