// Mouse clicks and key strokes made inside the program, for the script player: each is sent to
// the widget as the events a real click or key stroke brings (press, then release), and a click
// moves the focus as a real one does.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// A left click at the point (widget coordinates).
void SendClick(QWidget* widget, QPoint at);
// One key stroke with the text it types ("" for keys that type nothing).
void SendKey(QWidget* widget, Qt::Key key, const QString& text = QString());
// The text typed character by character.
void SendText(QWidget* widget, const QString& text);
