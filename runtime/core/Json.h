#pragma once
// JSON for resource files (templates, scenes, tables), and parse results with file and place.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace rt {

// Keys keep their file order, so a dump reads like the file it came from.
using Json = nlohmann::ordered_json;

// What went wrong, and where: file, line and column (1-based; 0 when not known).
struct Error {
  std::string file;
  int line = 0;
  int column = 0;
  std::string reason;
  std::string ToString() const;
};

// A value or the error that prevented it. Never throws.
template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T* operator->() { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// Indented JSON with short lists of plain values kept on one line ("pivot": [0.5, 0.5]).
std::string DumpJson(const Json& value, int indent = 2);

// Parses JSON text; an error names `file` and the line and column of the fault.
Result<Json> ParseJson(std::string_view text, const std::string& file);

}  // namespace rt
