#pragma once
// The rule pages' text pictures: each page's body text, in both languages, laid out with the
// game's own fonts and text layout and written as PNGs with an atlas index naming them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rulewords {

// One picture to make: the sprite name, its text, the font name ("Font/NAME") and size.
struct WordPicture {
    std::string sprite;  // "rule_word_3" (English) or "rule_word_3_CN" (Chinese)
    std::string text;
    std::string font;
    float fontSize = 32;
};

// The pictures of every rule page: for each row of the rule table, its WordID in English and
// WordID + "_CN" in Chinese, from interface text 200 + the row's id. A row whose text is
// missing is an error naming the row; so is a table without the columns used.
struct PictureList {
    std::vector<WordPicture> pictures;
    std::string error;  // empty on success
};
PictureList ListPictures(std::string_view constStringCsv, std::string_view ruleCsv);

// Interface texts write line breaks as "\n" or "/n".
std::string LineBreaks(std::string_view text);

// Size of a picture as the atlas records it, in canvas units.
struct PictureSize {
    float width = 0, height = 0;
};

// Lays `picture` out `width` canvas units wide (lines wrapped as the game wraps them) and
// writes it to `file` at `pixelsPerUnit` pixels per unit, ink on a transparent background.
// False with `error` when the font cannot be found or the file cannot be written.
bool RenderPicture(const WordPicture& picture, float width, float pixelsPerUnit, const std::string& file,
                   PictureSize& size, std::string& error);

}  // namespace rulewords
