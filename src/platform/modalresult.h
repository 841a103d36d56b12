#pragma once
// Kinds, buttons and results of the message boxes and modal forms: plain
// values, so widget-free code can hand a result on without the boxes.

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons and results of the platform's message dialog.
enum MsgDlgButton : int {
    mbYes = 0x1,
    mbNo = 0x2,
    mbOK = 0x4,
    mbCancel = 0x8,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbAll = 0x80,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
};
inline constexpr int mbYesNo = mbYes | mbNo;
inline constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr int mbOKCancel = mbOK | mbCancel;
inline constexpr int mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};
