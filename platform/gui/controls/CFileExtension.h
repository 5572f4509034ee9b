// A file type offered by a file selector: a description shown to the user and
// the extension without its dot.
#pragma once

#include <string>

class CFileExtension {
 public:
  CFileExtension(const char* description, const char* extension)
      : description(description ? description : ""), extension(extension ? extension : "") {}

  const std::string& getDescription() const { return description; }
  const std::string& getExtension() const { return extension; }

 private:
  std::string description;
  std::string extension;
};
