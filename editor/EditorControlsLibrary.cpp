// The editor's edition-neutral library (frame, controls, text printers, plot)
// is made of the files of those folders; this unit only keeps the library
// non-empty, so it builds whatever the folders hold.
namespace zefra_editor_controls {
int libraryAnchor = 0;
}  // namespace zefra_editor_controls
