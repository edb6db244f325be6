#include "runtime/render/RenderSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace rt::render {

namespace {
std::vector<std::string>& Roots() {
  static std::vector<std::string> roots;
  return roots;
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
  static const char* kNames[] = {"I", "W", "E"};
  std::fprintf(stderr, "[%s][Render] %.*s\n", kNames[static_cast<int>(level)],
               static_cast<int>(message.size()), message.data());
}

void SetAssetRoots(std::vector<std::string> roots) { Roots() = std::move(roots); }

std::string FindResourceFile(std::string_view resourcePath,
                             std::initializer_list<std::string_view> extensions) {
  if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos) return {};
  for (const auto& root : Roots()) {
    for (auto ext : extensions) {
      std::filesystem::path p(root);
      p /= std::string(resourcePath) + std::string(ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

bool ReadTextFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace rt::render
