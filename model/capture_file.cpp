// Reading a capture from a file or from bytes: the file's type checked
// before it is opened, its bytes fed to the line reader a chunk at a time
// with the progress told and a cancel heard between chunks.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/capture.h"
#include "model/capture_reader.h"

namespace model {

namespace {

using capture_reading::LineReader;
using capture_reading::Refusal;
using capture_reading::RefusalText;

CaptureReading Refused(const std::string& name, const Refusal& refusal) {
  CaptureReading reading;
  reading.status = CaptureReading::Status::Refused;
  reading.message = RefusalText(name, refusal);
  return reading;
}

CaptureReading Cancelled() {
  CaptureReading reading;
  reading.status = CaptureReading::Status::Cancelled;
  return reading;
}

// The reader can still refuse at the end of the text, so Finish is tested before the capture is
// taken out of it.
CaptureReading Finished(LineReader& reader, const std::string& name) {
  if (!reader.Finish()) return Refused(name, reader.refusal());
  CaptureReading reading;
  reading.status = CaptureReading::Status::Read;
  reading.capture = reader.TakeCapture();
  return reading;
}

// The limit is written in the largest unit that divides it exactly: 1 << 30 gives "1 Gio", 3 << 29
// gives "1536 Mio", and 1000 stays "1000 octets".
Refusal TooLarge(const CaptureLimits& limits) {
  const std::uint64_t bytes = limits.maxBytes;
  std::string size = std::to_string(bytes) + " octets";
  if (bytes >= (1u << 30) && bytes % (1u << 30) == 0)
    size = std::to_string(bytes >> 30) + " Gio";
  else if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
    size = std::to_string(bytes >> 20) + " Mio";
  return {0, "le fichier dépasse " + size};
}

// The file's bytes, a chunk at a time, from a descriptor opened without
// blocking (a file replaced by a pipe after the check blocks nothing).
class FileSource {
 public:
  explicit FileSource(const std::filesystem::path& path) {
#if defined(__unix__) || defined(__APPLE__)
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it holds for the very file that will be read,
    // even if the path changed since ReadCapture looked at it. On failure fd_ stays set and the
    // destructor closes it.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      error_ = -1;
      return;
    }
#else
    stream_.open(path, std::ios::binary);
    if (!stream_) error_ = EACCES;
#endif
  }
  ~FileSource() {
#if defined(__unix__) || defined(__APPLE__)
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  // A copy would close the same descriptor twice.
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  int error() const { return error_; }

  // Bytes read into buffer, 0 at the end, -1 on a read error.
  long Read(char* buffer, std::size_t size) {
#if defined(__unix__) || defined(__APPLE__)
    // A signal may interrupt a read before any byte arrives; that is no failure, so the read
    // starts again.
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return long(got);
      if (errno != EINTR) return -1;
    }
#else
    stream_.read(buffer, std::streamsize(size));
    // A short read at the end of the file sets the fail and end bits but not the bad bit, so only
    // the latter counts as an error.
    if (stream_.bad()) return -1;
    return long(stream_.gcount());
#endif
  }

 private:
#if defined(__unix__) || defined(__APPLE__)
  int fd_ = -1;
#else
  std::ifstream stream_;
#endif
  // 0 when the file is ready to read, an errno value when opening failed, -1 for a file that is
  // not a regular one; OpenFailure words the last two.
  int error_ = 0;
};

std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return "le fichier n'existe pas";
    case EACCES:
    case EPERM:
      return "la lecture du fichier n'est pas permise";
    case -1:
      return "ce n'est pas un fichier ordinaire";
    default:
      return "le fichier ne peut pas être ouvert";
  }
}

}  // namespace

CaptureReading ReadCaptureBytes(std::string_view bytes, const std::string& name,
                                const CaptureProgress& progress, const CaptureLimits& limits) {
  if (bytes.size() > limits.maxBytes) return Refused(name, TooLarge(limits));
  LineReader reader(name, limits);
  constexpr std::size_t kStep = 1 << 18;
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t end = std::min(bytes.size(), done + kStep);
    // The search starts at end - 1 so that a chunk already ending on a newline is kept as it is:
    // with "ab\ncd" and a step of 3, the newline at index 2 gives end = 3 again.
    if (end < bytes.size()) {
      // Whole lines only, however long the line.
      const std::size_t newline = bytes.find('\n', end - 1);
      end = newline == std::string_view::npos ? bytes.size() : newline + 1;
    }
    bool ok = true;
    reader.Feed(bytes.substr(done, end - done), end == bytes.size(), ok);
    if (!ok) return Refused(name, reader.refusal());
    done = end;
    if (progress && !progress(double(done) / double(bytes.size()))) return Cancelled();
  }
  return Finished(reader, name);
}

CaptureReading ReadCapture(const std::string& path, const CaptureProgress& progress,
                           const CaptureLimits& limits) {
  namespace fs = std::filesystem;
  // Going through u8string has the name taken as UTF-8 rather than in the platform's own narrow
  // encoding.
  const fs::path file(std::u8string(path.begin(), path.end()));
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error || !fs::exists(status))
    return Refused(path, {0, OpenFailure(error.value() ? error.value() : ENOENT)});
  if (fs::is_directory(status)) return Refused(path, {0, "c'est un dossier"});
  if (!fs::is_regular_file(status)) return Refused(path, {0, OpenFailure(-1)});
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return Refused(path, {0, OpenFailure(error.value())});
  if (size > limits.maxBytes) return Refused(path, TooLarge(limits));

  FileSource source(file);
  if (source.error() != 0) return Refused(path, {0, OpenFailure(source.error())});
  LineReader reader(path, limits);
  constexpr std::size_t kChunk = 1 << 20;
  std::string buffer(kChunk, '\0');
  std::size_t held = 0;  // an unfinished line at the buffer's front
  std::uintmax_t done = 0;
  for (;;) {
    // With no room left, the read would ask for 0 bytes, get 0 and pass for the end of the file.
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);  // a very long line
    const long got = source.Read(buffer.data() + held, buffer.size() - held);
    if (got < 0) return Refused(path, {0, "la lecture du fichier a échoué"});
    done += std::uintmax_t(got);
    // The size checked before opening may be out of date if the file grows meanwhile, so the bytes
    // really read are counted too.
    if (done > limits.maxBytes) return Refused(path, TooLarge(limits));
    // Only an empty read marks the end, as a short one may be followed by more. That last round
    // still feeds the held line, which may lack its newline.
    const bool last = got == 0;
    bool ok = true;
    const std::size_t left =
        reader.Feed(std::string_view(buffer.data(), held + std::size_t(got)), last, ok);
    if (!ok) return Refused(path, reader.refusal());
    if (last) break;
    // Feed returns how many bytes at the end it left unread. With held = 10, got = 1000 and left =
    // 4, bytes 1006 to 1009 move to the front and the next read lands at 4. The two ranges may
    // overlap, hence memmove.
    std::memmove(buffer.data(), buffer.data() + held + std::size_t(got) - left, left);
    held = left;
    // A file can report a size of 0 and still give bytes, and one that grows would pass 1.
    if (progress && !progress(size > 0 ? std::min(1.0, double(done) / double(size)) : 1.0))
      return Cancelled();
  }
  return Finished(reader, path);
}

}  // namespace model
