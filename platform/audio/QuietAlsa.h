// On a machine without a sound card, ALSA's library prints a screenful of its own errors while SDL looks for
// a device; the game says it once itself ("audio: no sound device ..."). This silences ALSA's printing.
#pragma once

namespace duv {

// Where ALSA's library is loaded (Linux), gives it an error handler that prints nothing; elsewhere nothing.
void QuietAlsaErrors();

}  // namespace duv
