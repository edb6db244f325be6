#pragma once
// Results of parsing and loading: a value, or an error with the file and the place.
#include <string>
#include <variant>

namespace rt {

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

}  // namespace rt
