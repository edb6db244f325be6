/*
 * Parsing checks nesting depth first, then parses without exceptions, and only for bad text parses
 * again to learn the reason and place. Writing walks the value recursively, one call per level,
 * and leaves scalars and short flat lists to the library's compact dump. Both directions share the
 * Error and Result types' conventions only on the parsing side; dumping returns plain text.
 */
#include "runtime/core/Json.h"

namespace rt {

std::string Error::ToString() const {
    std::string s = file.empty() ? std::string("<input>") : file;
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(column);
    return s + ": " + reason;
}

namespace {

std::string Plain(const Json& v) {
    // The replace handler substitutes invalid UTF-8, where the library's default would throw.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Inline(const Json& v) {
    // Up to 8 scalars stay on one line. An empty array passes too.
    if (!v.is_array() || v.size() > 8) return false;
    for (const Json& item : v)
        if (item.is_structured()) return false;
    return true;
}

void Write(const Json& v, int indent, int depth, std::string& out) {
    // Members sit one level deeper than the closing bracket: with indent 2 at depth 1, pad is 4
    // spaces and closePad 2. A negative indent is not allowed, as the product becomes an unsigned
    // length.
    std::string pad(static_cast<std::size_t>(indent * (depth + 1)), ' ');
    std::string closePad(static_cast<std::size_t>(indent * depth), ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Wrapping the key as a JSON value gives it quotes and escapes.
            out += (first ? "" : ",\n") + pad + Plain(Json(it.key())) + ": ";
            Write(it.value(), indent, depth + 1, out);
            first = false;
        }
        out += "\n" + closePad + "}";
    } else if (v.is_array() && !v.empty() && !Inline(v)) {
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += (i ? ",\n" : "") + pad;
            Write(v[i], indent, depth + 1, out);
        }
        out += "\n" + closePad + "]";
    } else if (v.is_array()) {
        out += "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Plain(v[i]);
        out += "]";
    } else {
        // Scalars and the empty object end here, the latter as "{}".
        out += Plain(v);
    }
}

}  // namespace

std::string DumpJson(const Json& value, int indent) {
    std::string out;
    Write(value, indent, 0, out);
    return out;
}

namespace {

// The line and column of byte `offset` of `text` (1-based).
Error ErrorAt(std::string_view text, std::size_t offset, const std::string& file, std::string reason) {
    Error err{file, 1, 1, std::move(reason)};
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

// Where the first bracket deeper than `limit` opens, or npos. Brackets inside strings do not
// count; the parser reports every other fault itself.
std::size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is skipped whatever it is, so \" does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 256, the 257th open bracket is the one reported.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket never takes depth below zero; the parser rejects it later.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

Result<Json> ParseJson(std::string_view text, const std::string& file) {
    // 1. Nesting first: copying, comparing and writing a tree recurse once per level, so a
    // deeper value would overflow the stack later even though the parser itself copes.
    if (std::size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos)
        return ErrorAt(text, at, file, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // 2. The parser's own errors carry a byte offset; turn it into line and column.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) return Result<Json>(std::move(value));
    // These defaults hold unless the second parse supplies better. A number too large for a double
    // throws something other than parse_error, so its place stays the end of the text.
    std::size_t offset = text.size();
    std::string reason = "malformed JSON";
    try {
        (void)Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1, while ErrorAt takes an offset from 0.
        offset = e.byte > 0 ? e.byte - 1 : 0;
        reason = e.what();
        // Cuts the library's prefix, which carries its own position and would repeat ours.
        if (auto at = reason.find("syntax error"); at != std::string::npos) reason = reason.substr(at);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    return ErrorAt(text, offset, file, std::move(reason));
}

Result<Json> ParseJsonObject(std::string_view text, const std::string& file) {
    Result<Json> parsed = ParseJson(text, file);
    // A parse failure passes through unchanged; only valid JSON of another kind gets this error,
    // without a place.
    if (parsed && !parsed.value().is_object()) return Error{file, 0, 0, "expected a JSON object"};
    return parsed;
}

}  // namespace rt
