// Encodes frames into a video file through Debian's ffmpeg: raw RGBA frames go down a pipe to its standard
// input. The output's type follows its extension (.mp4: H.264; .gif: half size with a palette fitted to the
// clip).
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>

namespace app::replay {

class VideoEncoder {
 public:
  ~VideoEncoder();
  // Starts ffmpeg for `width` × `height` frames at `fps`; false with *error when it cannot.
  bool Start(const std::string& outPath, int width, int height, int fps, std::string* error);
  bool Write(const std::uint8_t* rgba, std::size_t bytes);
  // Ends the stream and waits for ffmpeg; false with *error when it failed.
  bool Finish(std::string* error);

 private:
  int pipe_ = -1;
  pid_t pid_ = -1;
};

}  // namespace app::replay
