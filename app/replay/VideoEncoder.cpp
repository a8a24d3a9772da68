/*
 * Runs ffmpeg as a child process and feeds it raw frames through a pipe. Start() comes first, then
 * Write() for the frames; Finish() closes the pipe, which tells ffmpeg the clip is over, and waits
 * for its exit status. Destroying a started encoder without Finish() terminates the child instead.
 */
#include "app/replay/VideoEncoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace app::replay {

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

VideoEncoder::~VideoEncoder() {
  if (pipe_ >= 0) close(pipe_);
  // The test matters: kill() with -1 would signal every process it may reach.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool VideoEncoder::Start(const std::string& outPath, int width, int height, int fps, std::string* error) {
  // Raw video has no header, so ffmpeg learns the frame layout from its arguments: at 640x360 it
  // takes 640 * 360 * 4 = 921600 bytes as one frame.
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string rate = std::to_string(fps);
  // A GIF is for showing a moment on a page: half size, a palette of its own, so a few seconds stay near a
  // megabyte. The arguments go to ffmpeg as they are, never through a shell: a file name cannot become a
  // command.
  std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                   "-f",     "rawvideo",     "-pix_fmt",  "rgba",  "-s",
                                   size,     "-r",           rate,        "-i",    "-"};
  if (EndsWith(outPath, ".gif")) {
    args.insert(args.end(), {"-vf",
                             "scale=iw/"
                             "2:-1:flags=lanczos,split[a][b];[a]palettegen=stats_mode=diff:max_colors=64[p];["
                             "b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle",
                             "-loop", "0"});
  } else {
    args.insert(args.end(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "23", "-preset", "veryfast",
                             "-movflags", "+faststart"});
  }
  args.push_back(outPath);
  std::vector<char*> argv;
  // These pointers reach into args, which must not change before the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // If the child kept the write end, it would never see its input end.
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid_, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With no read end left here, writing to a dead ffmpeg fails instead of blocking.
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    // A failed spawn leaves the ID unspecified, and the destructor acts on it.
    pid_ = -1;
    *error = std::string("cannot start ffmpeg (") + std::strerror(rc) + "); scripts/setup.sh installs it";
    return false;
  }
  pipe_ = fds[1];
  // A dead ffmpeg then fails the write instead of killing the game.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

bool VideoEncoder::Write(const std::uint8_t* rgba, std::size_t bytes) {
  while (bytes > 0) {
    // A pipe may take only part of a frame; the loop sends the rest.
    const ssize_t n = write(pipe_, rgba, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rgba += n;
    bytes -= static_cast<std::size_t>(n);
  }
  return true;
}

bool VideoEncoder::Finish(std::string* error) {
  // Closing comes before waiting, or each side would wait for the other.
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  int status = 0;
  // A status of -1 does not read as a normal exit, so a failed wait counts as a failed encode.
  if (pid_ > 0 && waitpid(pid_, &status, 0) < 0) status = -1;
  pid_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "ffmpeg failed to encode the video (its message is above)";
    return false;
  }
  return true;
}

}  // namespace app::replay
