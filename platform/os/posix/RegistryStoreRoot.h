// Where the Linux settings store lives: <config>/brantel-zefra/registry, with
// <config> $XDG_CONFIG_HOME when that is an absolute path, else $HOME/.config
// (the XDG rules: a relative XDG_CONFIG_HOME is invalid and ignored). HOME is
// taken from the environment, or from the user database when it is unset or
// relative. Read at every call, so a changed environment takes effect at once.
#pragma once

#include <string>

// False when no absolute folder can be found.
bool registryStoreRoot(std::string& folder);
