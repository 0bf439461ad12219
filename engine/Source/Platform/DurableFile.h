#pragma once
// Files that must survive a crash or a full disk: whole-file reads with a size cap, and replacement of a
// file's contents that leaves either the old file or the new one, never a mixture or a truncated file.
// Also the few folder operations the save code needs. Paths use '/'.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform {

enum class ReadResult { Ok, Missing, TooLarge, Error };

// Reads the whole of a regular file into out (emptied first). A file larger than maxBytes is not read.
ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);

// Writes the bytes to a temporary file in the same folder, checks every write, flushes it to the disk,
// renames it over path and flushes the folder. False on any failure; path is then untouched and the
// temporary file is removed.
bool ReplaceFile(const std::string& path, const void* data, size_t size);

// The temporary file ReplaceFile writes for path.
std::string TemporaryPathFor(const std::string& path);

// The steps of ReplaceFile on plain strings, for a writer that may call only what is safe in a signal
// handler (the crash report). CreateTemporaryFile makes the temporary anew for writing (one left over is
// removed first) and never opens a link, a pipe or anything else put at its name: -1 with errno on failure.
int CreateTemporaryFile(const char* temporary);
// What became of a temporary file given to PlaceTemporaryFile.
enum class PlaceResult { Placed, NotWritten, NotRenamed };
// Flushes and closes fd, whose contents are whole only when written is true, then renames the temporary over
// path and flushes folder. On failure the temporary is removed and errno tells why; path is untouched.
PlaceResult PlaceTemporaryFile(int fd, bool written, const char* temporary, const char* path, const char* folder);

// A test seam in front of every write of ReplaceFile: given the bytes already written and the bytes still
// to write, it returns how many to write now (it is asked again for the rest); 0 makes the write fail there.
// It may also end the process to stand for a crash. An empty function removes it.
using WriteSeam = std::function<size_t(size_t written, size_t wanted)>;
void SetWriteSeam(WriteSeam seam);

// A test seam run before every change to the folder's contents (a file replaced, removed or renamed), with
// the path changed: a test can stop the process there, or note what the disk holds at that instant.
using ChangeSeam = std::function<void(const std::string& path)>;
void SetChangeSeam(ChangeSeam seam);

bool FileExists(const std::string& path);
// True when the file is gone afterwards (also when there was none).
bool RemoveFile(const std::string& path);
// Renames over an existing target (not flushed: for moving a file aside).
bool RenameFile(const std::string& from, const std::string& to);
// Creates the folder and its missing parents; true when it exists afterwards.
bool MakeFolder(const std::string& path);
// The names of the entries of a folder (no "." or ".."); empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);

} // namespace Corvane::Platform
