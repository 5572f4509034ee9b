// An entry of an option menu: its title and whether it shows a check mark.
#pragma once

#include <string>

class CMenuItem {
 public:
  explicit CMenuItem(const char* title = "") { setTitle(title); }

  void setTitle(const char* t) { title = t != nullptr ? t : ""; }
  const char* getTitle() const { return title.c_str(); }
  void setChecked(bool state) { checked = state; }
  bool isChecked() const { return checked; }

 private:
  std::string title;
  bool checked = false;
};
