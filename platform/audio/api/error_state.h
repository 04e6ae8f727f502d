#pragma once
// The error code of each thread's last call.

namespace quillaudio {

void set_error(int code);
int last_error();

// Sets the error and returns a failure value, for early returns:
// `return fail(BASS_ERROR_HANDLE, FALSE);`
template <typename T>
T fail(int code, T value) {
  set_error(code);
  return value;
}

// Sets BASS_OK and returns the value.
template <typename T>
T ok(T value) {
  set_error(0);
  return value;
}

}  // namespace quillaudio
