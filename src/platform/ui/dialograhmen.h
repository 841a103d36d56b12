#pragma once
// The frame of a small dialog: a title bar, a close button only where closing
// means cancelling, and no minimise or maximise button.

class QDialog;

enum class Schliessen { Nein, Abbrechen };

// Sets the dialog's frame (its window type, Dialog or Tool, and stay-on-top
// are kept). fest: its size is fixed at each showing to what it was given and
// its contents need, so that no window manager offers to maximise it.
void Dialograhmen(QDialog* dialog, Schliessen schliessen, bool fest = true);
