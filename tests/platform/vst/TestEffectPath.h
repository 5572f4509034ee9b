// Where the build put the plug-in library under test: on Windows beside the
// running test program, elsewhere the path CMake passed in
// (ZEFRA_TEST_EFFECT_FILE_NAME, ZEFRA_TEST_EFFECT_PATH).
#pragma once

#include <string>

std::string testEffectPath();
