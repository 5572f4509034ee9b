// Why a plug-in library could not be loaded: its path and the system's reason.
#pragma once

#include <stdexcept>
#include <string>

class PluginLoadError : public std::runtime_error {
 public:
  explicit PluginLoadError(const std::string& message) : std::runtime_error(message) {}
};
