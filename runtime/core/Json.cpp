#include "runtime/core/Json.h"

namespace rt {

std::string Error::ToString() const {
  std::string s = file.empty() ? std::string("<input>") : file;
  if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
  return s + ": " + reason;
}

Result<Json> ParseJson(std::string_view text, const std::string& file) {
  // The parser's own errors carry a byte offset; turn it into line and column.
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!value.is_discarded()) return value;
  std::size_t offset = text.size();
  std::string reason = "malformed JSON";
  try {
    (void)Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    offset = e.byte > 0 ? e.byte - 1 : 0;
    reason = e.what();
    if (auto at = reason.find("syntax error"); at != std::string::npos) reason = reason.substr(at);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  Error err{file, 1, 1, reason};
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++err.line;
      err.column = 1;
    } else {
      ++err.column;
    }
  }
  return err;
}

}  // namespace rt
