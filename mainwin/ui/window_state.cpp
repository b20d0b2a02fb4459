#include "mainwin/ui/window_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>

#include <algorithm>
#include <cstdint>

#include "documents/spec_import.h"
#include "documents/spec_record.h"
#include "drawlib/steps/step_list.h"
#include "engine/engine_globals.h"
#include "mainwin/form_controls.h"
#include "mainwin/group_commands.h"
#include "mainwin/ui/frm_kavo.h"
#include "platform/ui/picture_widget.h"

namespace {

QString Plain(QString text) { return text.remove('&').trimmed(); }

// FNV-1a over bytes: a short fingerprint of a trace or a picture.
uint64_t Fingerprint(const void* data, std::size_t size) {
  uint64_t h = 1469598103934665603ull;
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

QString TraceText(const std::vector<float>& trace) {
  if (gNumPts < 1 || static_cast<std::size_t>(gNumPts) >= trace.size()) return "none";
  float lo = trace[1], hi = trace[1];
  for (int i = 1; i <= gNumPts; ++i) {
    lo = std::min(lo, trace[i]);
    hi = std::max(hi, trace[i]);
  }
  return QString("%1 min %2 max %3")
      .arg(Fingerprint(&trace[1], sizeof(float) * gNumPts), 16, 16, QChar('0'))
      .arg(lo)
      .arg(hi);
}

QString MenuText(const QMenu& menu) {
  QStringList entries;
  for (QAction* a : menu.actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      entries << "-";
      continue;
    }
    QString entry =
        Plain(a->text()) + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : "(off)");
    if (a->menu()) entry += " [" + MenuText(*a->menu()) + "]";
    entries << entry;
  }
  return entries.join(", ");
}

}  // namespace

QStringList WindowState(frmKavo& window) {
  QStringList lines;
  lines << "caption: " + window.windowTitle();
  if (QWidget* modal = QApplication::activeModalWidget())
    lines << "open: [" + modal->windowTitle() + "]";
  auto radios = [&window](Ctl frame) {
    QStringList shown;
    QWidget* f = window.ControlWidget(frame, 0);
    if (!f) return shown;
    for (QRadioButton* r : f->findChildren<QRadioButton*>())
      if (r->isVisible()) shown << r->text() + (r->isChecked() ? "*" : "");
    return shown;
  };
  if (auto* pattern = qobject_cast<QGroupBox*>(window.ControlWidget(Ctl::fraPattern, 0)))
    lines << "pattern: " + pattern->title();
  lines << "groups: " + radios(Ctl::fraCalcType).join(", ");
  lines << "types: " + radios(Ctl::fraPattern).join(", ");
  QStringList rows;
  for (int i = 0; i < 14; ++i) {
    QWidget* frame = window.ControlWidget(Ctl::fraPar, i);
    auto* name = qobject_cast<QLabel*>(window.ControlWidget(Ctl::ParName, i));
    if (!frame || !frame->isVisible() || !name) continue;
    auto* combo = qobject_cast<QComboBox*>(window.ControlWidget(Ctl::cmbPar, i));
    auto* edit = qobject_cast<QLineEdit*>(window.ControlWidget(Ctl::ParVal, i));
    const QString value = combo && combo->isVisible() ? combo->currentText()
                          : edit                      ? edit->text()
                                                      : QString();
    rows << name->text().trimmed() + "=" + value.trimmed();
  }
  lines << "rows: " + rows.join("; ");
  if (auto* errors = qobject_cast<QListWidget*>(window.ControlWidget(Ctl::lstError, 0))) {
    QStringList items;
    for (int i = 0; i < errors->count(); ++i) items << errors->item(i)->text().trimmed();
    lines << QString("errors: %1 %2")
                 .arg(errors->isVisible() ? "shown" : "hidden", items.join(" | "));
  }
  if (auto* diff = qobject_cast<QAbstractButton*>(window.ControlWidget(Ctl::btnDiffTogg, 0)))
    lines << QString("diff: %1 %2")
                 .arg(diff->isVisible() ? "shown" : "hidden", diff->isChecked() ? "down" : "up");
  // Every menu as it shows: its visible entries ("*" checked, "(off)" disabled), separators as
  // "-", a submenu's entries in brackets.
  for (QAction* top : window.menuBar()->actions())
    if (top->menu()) lines << "menu " + Plain(top->text()) + ": " + MenuText(*top->menu());
  // The Options menu's items as the menu shows them ("*" checked), and whether line fitting can
  // be cancelled (it is on).
  for (QAction* top : window.menuBar()->actions()) {
    if (Plain(top->text()) != "Options" || !top->menu()) continue;
    QStringList items;
    for (QAction* a : top->menu()->actions())
      if (!a->isSeparator()) items << Plain(a->text()) + (a->isChecked() ? "*" : "");
    lines << "options: " + items.join(", ");
  }
  // The recent spectrum files the File menu lists, as the settings keep them at the close.
  QStringList recent;
  for (int i = 0; i < kRecentFiles; ++i) {
    QAction* entry = window.MenuAction(Ctl::mnufList, i);
    if (entry && entry->isVisible()) recent << entry->text();
  }
  lines << "files: " + recent.join(" | ");
  if (QAction* cancel = window.MenuAction(Ctl::mnuCancelSim, 0))
    lines << QString("linefit: %1").arg(cancel->isEnabled() ? "on" : "off");
  lines << QString("points: %1").arg(gNumPts);
  // The frequency window shown (its width and its right end), as the labels under it name it.
  lines << QString("span: %1 Hz from %2 Hz")
               .arg(static_cast<double>(gSpectHz), 0, 'g', 9)
               .arg(static_cast<double>(gHorOffHz), 0, 'g', 9);
  // The picture's height and the calculated trace's baseline, in twips.
  lines << QString("height: %1 baseline %2").arg(gVertScale).arg(gBaseLnTwips);
  // The calculated trace's vertical factor, as the height buttons leave it.
  lines << QString("vertmult: %1").arg(static_cast<double>(gVertMult), 0, 'g', 9);
  // Whether the picture's scroll bar and its corner grip can be seen whole in the window.
  auto reach = [&window](QWidget* w) -> QString {
    if (!w || !w->isVisible()) return "hidden";
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    return window.rect().contains(r) && w->visibleRegion() == QRegion(w->rect()) ? "inside" : "cut";
  };
  lines << "reach: bar " + reach(window.ControlWidget(Ctl::scrhDisplay, 0)) + ", grip " +
               reach(window.ControlWidget(Ctl::grp1, 0));
  // The loaded spectrum's record and raw data, as the printed plot and the settings read them.
  lines << QString("record: %1 Hz, %2 points, %3 MHz, raw %4")
               .arg(static_cast<double>(gSpec.ImpWdthHz))
               .arg(gSpec.ImpNumPts)
               .arg(static_cast<double>(gSpec.MHz))
               .arg(Fingerprint(SpecRawData.data(), sizeof(float) * SpecRawData.size()), 16, 16,
                    QChar('0'));
  // The spectrum file taken in (which the caption, the settings and an item save name) and its
  // reference.
  lines << QString("spectrum: [%1] reference %2 Hz")
               .arg(QString::fromStdString(gFinm))
               .arg(static_cast<double>(gSpec.Ref), 0, 'g', 9);
  // The value of every parameter, shown in a row or not; of the type's own parameters also the
  // limits (which the values typed are held to), the flags and the texts.
  QByteArray parameters;
  for (std::size_t i = 0; i < gSimPar.size(); ++i) {
    const SimParRec& p = gSimPar[i];
    parameters.append(reinterpret_cast<const char*>(&p.Value), sizeof p.Value);
    if (static_cast<int>(i) > gLastPar) continue;
    for (const float* limit : {&p.Max, &p.Min})
      parameters.append(reinterpret_cast<const char*>(limit), sizeof *limit);
    parameters.append(reinterpret_cast<const char*>(&p.Flags), sizeof p.Flags);
    for (const std::string* text : {&p.Name, &p.Incr, &p.Tip})
      parameters.append(text->c_str(), static_cast<qsizetype>(text->size() + 1));
  }
  lines << QString("parameters: %1")
               .arg(
                   Fingerprint(parameters.constData(), static_cast<std::size_t>(parameters.size())),
                   16, 16, QChar('0'));
  // The groups' own state, when they are there.
  if (const GroupCommands* groups = RegisteredGroupCommands())
    lines << "group: " + QString::fromStdString(groups->GroupState());
  // The checked entries of the SimRestore and SimSave menus (the item shown), and the drawing
  // page an item's stored spectrum is restored with.
  QStringList items;
  for (Ctl menu : {Ctl::mnuR, Ctl::mnuS})
    for (int i = 0; i < 25; ++i)
      if (QAction* entry = window.MenuAction(menu, i); entry && entry->isChecked())
        items << entry->text();
  lines << "items: " + items.join(" | ");
  QByteArray steps;
  for (int i = 1; i <= StepCount && i <= StepList.UBound(); ++i) {
    const float point[2] = {StepList.X[static_cast<size_t>(i)], StepList.Y[static_cast<size_t>(i)]};
    steps.append(reinterpret_cast<const char*>(point), sizeof point);
    steps.append(reinterpret_cast<const char*>(&StepList.StepType[static_cast<size_t>(i)]), 2);
    steps.append(QByteArray::fromStdString(StepList.Text[static_cast<size_t>(i)]));
  }
  lines << QString("page: %1 steps, %2 fixed, %3")
               .arg(StepCount)
               .arg(LastFixedStep)
               .arg(Fingerprint(steps.constData(), static_cast<std::size_t>(steps.size())), 16, 16,
                    QChar('0'));
  lines << "trace: " + TraceText(gSpectrum);
  lines << "experimental: " + TraceText(gSpecExp);
  lines << "difference: " + TraceText(gSpectrum2);
  const QImage& image = window.picture()->image();
  lines << "window: " + WindowPrint(window);
  lines << QString("picture: %1")
               .arg(Fingerprint(image.constBits(), image.sizeInBytes()), 16, 16, QChar('0'));
  return lines;
}

QString WindowPrint(frmKavo& window) {
  QImage image = window.grab().toImage();
  QPainter painter(&image);
  for (QWidget* w : {window.ControlWidget(Ctl::lblTimeDate, 0), window.picture()->parentWidget()}) {
    if (!w) continue;
    // The painter works in the window's coordinates whatever the image's pixel ratio.
    painter.fillRect(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()), Qt::black);
  }
  painter.end();
  return QString("%1").arg(Fingerprint(image.constBits(), image.sizeInBytes()), 16, 16, QChar('0'));
}

QString WindowStateValue(const QStringList& state, const QString& key) {
  const QString prefix = key + ": ";
  for (const QString& line : state)
    if (line.startsWith(prefix)) return line.mid(prefix.size());
  return {};
}
