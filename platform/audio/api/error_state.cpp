/*
 * Keeps the code per thread, so threads never overwrite each other's.
 */
#include "platform/audio/api/error_state.h"

namespace quillaudio {

namespace {
thread_local int t_error = 0;
}

void set_error(int code) {
  t_error = code;
}
int last_error() {
  return t_error;
}

}  // namespace quillaudio
