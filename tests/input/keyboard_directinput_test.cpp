#include <gtest/gtest.h>

#include <windows.h>

#include <dinput.h>

#include "input/keyboard.h"
#include "win32/keyboard_device_win32.h"
#include "win32/win32_system.h"

// The keyboard against the system's own DirectInput. What the platform guarantees
// for a keyboard opened as the game opens it: it is the system keyboard; with the
// standard keyboard format byte k of the state belongs to scan code k (extended keys
// at 0x80 + code) and has bit 7 set while the key is down; a foreground device can be
// acquired only while its window has the foreground, and loses the device when
// another window takes it. SendInput returns only after the low-level hooks, through
// which DirectInput sees the keyboard, have run, so an injected key is in the very
// next read.

namespace {

Win32System windowsSystem;


void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Hiding or destroying a window that once had the foreground makes Wine wait two
// seconds for a window manager, which the test display does not have; so the two
// windows live as long as the process.
HWND MakeWindow(const char* title, int left) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "KeyboardTestWindow";
  RegisterClassA(&windowClass);  // fails harmlessly once the class exists
  HWND window = CreateWindowExA(0, "KeyboardTestWindow", title, WS_OVERLAPPEDWINDOW, left, 10,
                                200, 150, nullptr, nullptr, windowClass.hInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  return window;
}

HWND GameWindow() {
  static const HWND window = MakeWindow("Keyboard test", 10);
  return window;
}

HWND OtherWindow() {
  static const HWND window = MakeWindow("Other program", 250);
  return window;
}

void BringToForeground(HWND window) {
  SetForegroundWindow(window);
  DispatchPendingMessages();
}

void SendKey(WORD scanCode, bool extended, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = scanCode;
  input.ki.dwFlags = KEYEVENTF_SCANCODE | (extended ? KEYEVENTF_EXTENDEDKEY : 0) |
                     (up ? KEYEVENTF_KEYUP : 0);
  ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

void ExpectAllUp(const Keyboard& keyboard) {
  for (int key = 0; key < 256; ++key) {
    EXPECT_EQ(keyboard.IsKeyDown(key), 0) << "key " << key;
    EXPECT_EQ(keyboard.GetState(key), Up) << "key " << key;
  }
}

TEST(KeyboardDirectInputTest, OpenOnTheForegroundWindowAcquiresTheSystemKeyboard) {
  BringToForeground(GameWindow());
  ASSERT_EQ(GetForegroundWindow(), GameWindow());
  Keyboard keyboard(GameWindow(), GetModuleHandleA(nullptr));
  ASSERT_EQ(keyboard.Open(windowsSystem), 0);
  ASSERT_NE(windowsSystem.keyboardDevice.directInput, nullptr);
  ASSERT_NE(windowsSystem.keyboardDevice.device, nullptr);

  DIDEVICEINSTANCEA info = {};
  info.dwSize = sizeof info;
  ASSERT_EQ(windowsSystem.keyboardDevice.device->GetDeviceInfo(&info), DI_OK);
  EXPECT_TRUE(IsEqualGUID(info.guidInstance, GUID_SysKeyboard));
  EXPECT_EQ(GET_DIDEVICE_TYPE(info.dwDevType), static_cast<DWORD>(DIDEVTYPE_KEYBOARD));

  // Acquired, with the 256-byte format: a read of that size succeeds.
  uint8_t state[256];
  EXPECT_EQ(windowsSystem.keyboardDevice.device->GetDeviceState(sizeof state, state), DI_OK);

  EXPECT_EQ(keyboard.UpdateInputState(windowsSystem), 0);
  ExpectAllUp(keyboard);
}

struct InjectedKey {
  const char* name;
  int key;
  WORD scanCode;
  bool extended;
};

TEST(KeyboardDirectInputTest, InjectedKeyAdvancesTheTrackerAtItsScanCode) {
  const InjectedKey cases[] = {
      {"Space", DIK_SPACE, 0x39, false},
      {"keypad 4", DIK_NUMPAD4, 0x4B, false},
      {"Left arrow", DIK_LEFT, 0x4B, true},
  };
  BringToForeground(GameWindow());
  Keyboard keyboard(GameWindow(), GetModuleHandleA(nullptr));
  ASSERT_EQ(keyboard.Open(windowsSystem), 0);
  for (const InjectedKey& c : cases) {
    SCOPED_TRACE(c.name);
    SendKey(c.scanCode, c.extended, false);
    EXPECT_EQ(keyboard.UpdateInputState(windowsSystem), 0);
    EXPECT_EQ(keyboard.snapshot[c.key] & 0x80, 0x80);
    EXPECT_EQ(keyboard.GetState(c.key), Pressed);
    EXPECT_TRUE(keyboard.IsFired(c.key, c.key));
    keyboard.UpdateInputState(windowsSystem);
    EXPECT_EQ(keyboard.GetState(c.key), Held);
    EXPECT_EQ(keyboard.GetHoldCount(c.key), 1u);

    SendKey(c.scanCode, c.extended, true);
    keyboard.UpdateInputState(windowsSystem);
    EXPECT_EQ(keyboard.GetState(c.key), Released);
    keyboard.UpdateInputState(windowsSystem);
    ExpectAllUp(keyboard);
  }
}

TEST(KeyboardDirectInputTest, KeysStayFrozenWhileAnotherWindowHasTheForeground) {
  BringToForeground(GameWindow());
  Keyboard keyboard(GameWindow(), GetModuleHandleA(nullptr));
  ASSERT_EQ(keyboard.Open(windowsSystem), 0);
  SendKey(0x39, false, false);
  keyboard.UpdateInputState(windowsSystem);
  ASSERT_EQ(keyboard.GetState(DIK_SPACE), Pressed);
  SendKey(0x39, false, true);

  BringToForeground(OtherWindow());
  ASSERT_EQ(GetForegroundWindow(), OtherWindow());
  uint8_t state[256];
  EXPECT_EQ(windowsSystem.keyboardDevice.device->GetDeviceState(sizeof state, state), DIERR_NOTACQUIRED);
  EXPECT_EQ(windowsSystem.keyboardDevice.device->Acquire(), DIERR_OTHERAPPHASPRIO);
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(testing::Message() << "background frame " << frame);
    EXPECT_EQ(keyboard.UpdateInputState(windowsSystem), 0);
    EXPECT_EQ(keyboard.GetState(DIK_SPACE), Pressed);
    EXPECT_TRUE(keyboard.IsFired(DIK_SPACE, DIK_SPACE));
  }

  BringToForeground(GameWindow());
  ASSERT_EQ(GetForegroundWindow(), GameWindow());
  EXPECT_EQ(keyboard.UpdateInputState(windowsSystem), 0);
  EXPECT_EQ(keyboard.GetState(DIK_SPACE), Released);
}

struct FailedOpen {
  const char* name;
  bool withWindow;
  bool withInstance;
  bool otherWindowInForeground;
  HRESULT result;
  bool madeObjects;
};

TEST(KeyboardDirectInputTest, OpenStopsAtTheFirstFailureAndKeepsWhatItMade) {
  const FailedOpen cases[] = {
      {"no instance: DirectInputCreateA refuses", true, false, false, DIERR_INVALIDPARAM, false},
      {"no window: SetCooperativeLevel refuses", false, true, false, E_HANDLE, true},
      {"window in the background: Acquire refuses", true, true, true, DIERR_OTHERAPPHASPRIO, true},
  };
  for (const FailedOpen& c : cases) {
    SCOPED_TRACE(c.name);
    BringToForeground(c.otherWindowInForeground ? OtherWindow() : GameWindow());
    Keyboard keyboard(c.withWindow ? GameWindow() : nullptr,
                      c.withInstance ? GetModuleHandleA(nullptr) : nullptr);
    EXPECT_EQ(keyboard.Open(windowsSystem), c.result);
    EXPECT_EQ(windowsSystem.keyboardDevice.directInput != nullptr, c.madeObjects);
    EXPECT_EQ(windowsSystem.keyboardDevice.device != nullptr, c.madeObjects);
    EXPECT_EQ(keyboard.UpdateInputState(windowsSystem), 0);
  }
}

TEST(KeyboardDirectInputTest, DestructorGivesBackItsOneReferenceOnEachObject) {
  BringToForeground(GameWindow());
  IDirectInputA* directInput = nullptr;
  IDirectInputDeviceA* device = nullptr;
  {
    Keyboard keyboard(GameWindow(), GetModuleHandleA(nullptr));
    ASSERT_EQ(keyboard.Open(windowsSystem), 0);
    directInput = windowsSystem.keyboardDevice.directInput;
    device = windowsSystem.keyboardDevice.device;
    directInput->AddRef();
    device->AddRef();
  }
  // The device keeps its DirectInput object alive until the device itself goes.
  EXPECT_EQ(device->Release(), 0u);
  EXPECT_EQ(directInput->Release(), 0u);
}

}  // namespace
