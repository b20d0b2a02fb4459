// The main window's state as the script player's "dump" logs it, one "key: value" line each:
// the caption, the type groups and buttons, the rows, the error list, the difference switch,
// every menu with its separators and checks, the recent files, line fitting, the points, the
// frequency window, the heights, the loaded spectrum's record, the SimRestore and SimSave
// checks, the groups' own state, the drawing page, the three traces and fingerprints of the
// window and the picture.
// Tests compare it before and after a command that failed.
#pragma once

#include <QString>
#include <QStringList>

class frmKavo;

QStringList WindowState(frmKavo& window);

// A fingerprint of the window as it looks, without the parts that change on their own (the
// clock) or with every calculation (the spectrum picture).
QString WindowPrint(frmKavo& window);

// The value of `key` in WindowState's lines ("" when it has none).
QString WindowStateValue(const QStringList& state, const QString& key);
