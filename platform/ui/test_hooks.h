#pragma once
// Hooks that let tests answer the desktop's interactive calls without a modal loop,
// a sound or a browser. With a hook set, the call hands its arguments to the hook
// and returns what the hook returns; an empty hook restores the real call.

#include <functional>
#include <string>

#include "platform/ui/window_calls.h"

namespace quillui {

using MessageBoxHook =
    std::function<int(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type)>;
using MessageBeepHook = std::function<void(UINT type)>;
using ShellExecuteHook = std::function<HINSTANCE(const std::u16string& operation, const std::u16string& file)>;

void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBeepHook(MessageBeepHook hook);
void SetShellExecuteHook(ShellExecuteHook hook);

}  // namespace quillui
