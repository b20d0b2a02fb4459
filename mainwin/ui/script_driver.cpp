#include "mainwin/ui/script_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <map>

#include "mainwin/form_controls.h"
#include "mainwin/ui/frm_kavo.h"
#include "mainwin/ui/synthetic_input.h"
#include "mainwin/ui/window_state.h"
#include "platform/memory_seam.h"

namespace {

constexpr int kTickMs = 20;
constexpr int kWaitLimitMs = 20000;     // for one box or dialog to come up
constexpr int kScriptLimitMs = 240000;  // for the whole script

QString Plain(QString text) { return text.remove('&').trimmed(); }

// Words of a script line; double quotes hold blanks.
QStringList SplitLine(const QString& line) {
  QStringList words;
  QString word;
  bool quoted = false, any = false;
  for (QChar c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c.isSpace() && !quoted) {
      if (any) words << word;
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words << word;
  return words;
}

void ClickWidget(QWidget* w) {
  // Radio buttons and check boxes take the click on their mark, at the left.
  const bool mark = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
  const QPoint at = mark ? QPoint(std::min(6, w->width() - 1), w->height() / 2) : w->rect().center();
  SendClick(w, at);
}

}  // namespace

ScriptDriver::ScriptDriver(frmKavo& window) : window_(window) {}

ScriptDriver::~ScriptDriver() {
  if (log_) std::fclose(log_);
}

bool ScriptDriver::Start() {
  const QString script = qEnvironmentVariable("KAVO71_SCRIPT");
  if (script.isEmpty()) return false;
  QFile file(script);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "Kavo71: cannot read the script %s\n", qPrintable(script));
    std::_Exit(3);
  }
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
    const QStringList words = SplitLine(line);
    if (!words.isEmpty() && !words.front().startsWith('#')) lines_.push_back(words);
  }
  const QString logPath = qEnvironmentVariable("KAVO71_SCRIPT_LOG");
  log_ = logPath.isEmpty() ? nullptr : std::fopen(QFile::encodeName(logPath).constData(), "w");
  if (!log_) log_ = stderr;
  // The nomemory lines that open the script reach the start-up (its opening of the last group).
  while (next_ < lines_.size() && lines_[next_].front() == "nomemory")
    ArmMemoryFailure(lines_[next_++]);
  resumeAt_ = QDateTime::currentMSecsSinceEpoch();
  started_ = true;
  QTimer::singleShot(kTickMs, this, [this] { Tick(); });
  QTimer::singleShot(kScriptLimitMs, this, [this] { Fail("the script did not end in time"); });
  return true;
}

void ScriptDriver::WindowLoaded(bool loaded) {
  if (!started_) return;
  loaded_ = loaded;
  if (loaded) return;
  if (next_ < lines_.size())
    Fail("the program ended at its start before: " + lines_[next_].join(' '));
  LogEnd();
}

void ScriptDriver::ProgramEnded() {
  if (started_ && next_ >= lines_.size()) LogEnd();
}

void ScriptDriver::LogEnd() {
  if (endLogged_) return;
  endLogged_ = true;
  Log("end");
}

// One step per tick. The next tick is asked for first: an action that opens a modal dialog
// returns only when the dialog closes, and the lines that answer the dialog play meanwhile.
void ScriptDriver::Tick() {
  if (next_ >= lines_.size() && loaded_) {
    LogEnd();
    QApplication::exit(0);
    return;
  }
  QTimer::singleShot(kTickMs, this, [this] { Tick(); });
  if (busy_ || next_ >= lines_.size()) return;
  // An action that lets pending events run (a type set-up does) has not finished: wait for it,
  // unless it waits itself for an answer in a dialog it opened.
  if (!running_.empty() && running_.back() == QApplication::activeModalWidget()) return;
  const QStringList words = lines_[next_];
  if (QDateTime::currentMSecsSinceEpoch() < resumeAt_) return;
  busy_ = true;
  const bool done = Run(words);
  busy_ = false;
  if (!done) {
    waitedMs_ += kTickMs;
    if (waitedMs_ > kWaitLimitMs) Fail("waited in vain for: " + words.join(' '));
  }
}

bool ScriptDriver::Run(const QStringList& w) {
  const QString& verb = w.front();
  auto need = [&](qsizetype n) {
    if (w.size() < n + 1) Fail("too few words: " + w.join(' '));
  };
  if (verb == "answer") return need(1), Answer(w);
  if (verb == "input") return need(1), Input(w);
  if (verb == "file") return need(1), File(w);
  if (verb == "waitfile") {
    // Another program's signal: waited for as long as the script may run.
    need(1);
    waitedMs_ = 0;
    if (!QFileInfo::exists(w[1])) return false;
    Log("waitfile " + w[1]);
    ++next_;
    return true;
  }
  // The start-up shows only boxes: the window's lines wait until it has loaded.
  if (!loaded_) return false;
  // The remaining lines act on the window; they are taken before they run (they may not return
  // until a dialog they open is closed).
  ++next_;
  waitedMs_ = 0;
  busy_ = false;
  if (verb == "click") {
    need(1);
    Act([&] { Click(w[1]); });
  } else if (verb == "menu") {
    need(1);
    Act([&] { Menu(w.mid(1)); });
  } else if (verb == "wait") {
    need(1);
    resumeAt_ = QDateTime::currentMSecsSinceEpoch() + w[1].toInt();
  } else if (verb == "nomemory") {
    ArmMemoryFailure(w);
  } else if (verb == "touch") {
    need(1);
    QFile signal(w[1]);
    if (!signal.open(QIODevice::WriteOnly)) Fail("cannot create " + w[1]);
    Log("touch " + w[1]);
  } else if (verb == "clipboard") {
    need(2);
    QFile copied(w[2]);
    if (!copied.open(QIODevice::ReadOnly)) {
      Fail("cannot read " + w[2]);
    } else {
      auto* mime = new QMimeData;
      mime->setData(w[1], copied.readAll());
      QGuiApplication::clipboard()->setMimeData(mime);
      Log("clipboard " + w[1] + " " + w[2]);
    }
  } else if (verb == "dump") {
    need(1);
    Dump(w[1]);
  } else if (verb == "scroll") {
    need(1);
    auto* bar = qobject_cast<QScrollBar*>(window_.ControlWidget(Ctl::scrhDisplay, 0));
    if (!bar || !bar->isVisible()) Fail("the picture has no scroll bar");
    else if (w[1] != "end" && w[1] != "start") Fail("scroll end or start: " + w.join(' '));
    Log("scroll " + w[1]);
    Act([&] { bar->setValue(w[1] == "end" ? bar->maximum() : bar->minimum()); });
  } else if (verb == "close") {
    if (QApplication::activeModalWidget()) Fail("a dialog is open");
    Log("close");
    Act([&] { window_.close(); });
  } else {
    Fail("unknown line: " + w.join(' '));
  }
  return true;
}

void ScriptDriver::ArmMemoryFailure(const QStringList& w) {
  // Without a place: the next calculation.
  static const std::map<QString, MemorySeam> kPlaces = {{"", MemorySeam::kLineList},
                                                        {"group", MemorySeam::kGroupRead},
                                                        {"drawing", MemorySeam::kDrawingRead},
                                                        {"unpack", MemorySeam::kSpectrumUnpack}};
  const QString place = w.size() > 1 ? w[1] : QString();
  const auto at = kPlaces.find(place);
  if (at == kPlaces.end()) {
    Fail("nomemory group, drawing or unpack: " + w.join(' '));
  } else {
    FailNextAllocationForTests(at->second);
    Log(w.join(' '));
  }
}

template <typename F>
void ScriptDriver::Act(F action) {
  running_.push_back(QApplication::activeModalWidget());
  action();
  running_.pop_back();
}

QWidget* ScriptDriver::Scope() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : static_cast<QWidget*>(&window_);
}

bool ScriptDriver::Answer(const QStringList& w) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return false;
  // The log reads a box as its words: a space the box keeps from breaking is a space.
  Log("box: [" + box->windowTitle() + "] " +
      box->text().replace('\n', " / ").replace(QChar(0x00A0), ' '));
  Log("behind: " + (loaded_ ? WindowPrint(window_) : QString("the window loading")));
  ++next_;
  waitedMs_ = 0;
  busy_ = false;
  for (QAbstractButton* b : box->buttons()) {
    if (Plain(b->text()) == w[1]) {
      Act([&] { ClickWidget(b); });
      return true;
    }
  }
  Fail("the box has no button " + w[1]);
  return true;
}

bool ScriptDriver::Input(const QStringList& w) {
  auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
  if (!dialog) return false;
  Log("input: [" + dialog->windowTitle() + "] " + dialog->labelText().replace('\n', " / ") +
      " {" + dialog->textValue() + "}");
  ++next_;
  waitedMs_ = 0;
  busy_ = false;
  auto* edit = dialog->findChild<QLineEdit*>();
  if (!edit) Fail("the input box has no text field");
  edit->selectAll();
  SendText(edit, w[1]);
  Act([&] { SendKey(edit, Qt::Key_Return, "\r"); });
  return true;
}

bool ScriptDriver::File(const QStringList& w) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) return false;
  Log("dialog: [" + dialog->windowTitle() + "]");
  ++next_;
  waitedMs_ = 0;
  busy_ = false;
  if (w[1] == "cancel") {
    Act([&] { dialog->reject(); });
    return true;
  }
  const QFileInfo chosen(w[1]);
  // The dialog would take a name in a folder that does not exist as one in its own folder.
  if (!QFileInfo(chosen.absolutePath()).isDir())
    Fail("the folder of " + w[1] + " does not exist");
  dialog->setDirectory(chosen.absolutePath());
  dialog->selectFile(chosen.fileName());
  // The dialog leaves its name field alone while the field has the focus: type the name there.
  if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(chosen.fileName());
  Act([&] { QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection); });
  if (dialog->isVisible()) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    Fail("the file dialog did not take " + w[1] + " {" + (name ? name->text() : QString()) + "} in " + dialog->directory().absolutePath());
  }
  return true;
}

void ScriptDriver::Click(const QString& text) {
  QWidget* scope = Scope();
  QAbstractButton* disabled = nullptr;
  for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || (Plain(b->text()) != text && b->toolTip() != text)) continue;
    if (!b->isEnabled()) {
      disabled = b;
      continue;
    }
    Log("click " + text);
    ClickWidget(b);
    return;
  }
  Fail(disabled ? "the button " + text + " is disabled" : "no button " + text);
}

void ScriptDriver::Menu(const QStringList& path) {
  if (QApplication::activeModalWidget()) Fail("a dialog is open");
  QList<QAction*> actions = window_.menuBar()->actions();
  for (qsizetype level = 0; level < path.size(); ++level) {
    QAction* found = nullptr;
    const QString& want = path[level];
    const bool prefix = want.endsWith('*');
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QString caption = Plain(a->text());
      if (prefix ? caption.startsWith(want.chopped(1)) : caption == want) found = a;
    }
    if (!found) Fail("no menu item " + path.mid(0, level + 1).join(" > "));
    if (!found->isVisible() || !found->isEnabled())
      Fail("the menu item " + path.mid(0, level + 1).join(" > ") + " cannot be chosen");
    if (level + 1 == path.size()) {
      Log("menu " + path.join(" > "));
      found->trigger();
      return;
    }
    QMenu* sub = found->menu();
    if (!sub) Fail("no submenu " + path.mid(0, level + 1).join(" > "));
    emit sub->aboutToShow();
    actions = sub->actions();
  }
}

void ScriptDriver::Dump(const QString& label) {
  Log("[" + label + "]");
  for (const QString& line : WindowState(window_)) Log(line);
}

void ScriptDriver::Fail(const QString& why) {
  QString open;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    open = " (open: [" + modal->windowTitle() + "]";
    if (auto* box = qobject_cast<QMessageBox*>(modal)) open += " " + box->text();
    open += ")";
  }
  Log("error: " + why + open);
  std::fflush(log_);
  std::_Exit(3);
}

void ScriptDriver::Log(const QString& line) {
  std::fprintf(log_, "%s\n", line.toUtf8().constData());
  std::fflush(log_);
}
