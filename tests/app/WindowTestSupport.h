// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <vector>

#include "ScriptedDialogs.h"
#include "app/DialogRunner.h"
#include "app/Unit1.h"
#include "platform/Font.h"
#include "support/TempFolder.h"

namespace trichrome::test {

// While it lives, the window's remembered choices are kept in a new, empty folder, so that
// a test sees neither the user's choices nor another test's.
class FreshSettings {
 public:
  FreshSettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder_.Path()));
  }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
};

// Clicks one of the window's buttons, by its name, as the user would.
inline void Click(TfrmMain& window, const char* button) {
  auto* found = window.findChild<QPushButton*>(button);
  QVERIFY2(found, button);
  QTest::mouseClick(found, Qt::LeftButton);
}

// A label's text, by the label's name.
inline QString Text(TfrmMain& window, const char* label) {
  auto* found = window.findChild<QLabel*>(label);
  return found ? found->text() : QStringLiteral("(no %1)").arg(label);
}

// The database name box.
inline QLineEdit& NameBox(TfrmMain& window) { return *window.findChild<QLineEdit*>("txtPDBName"); }

// Types `text` into a widget key by key, any characters (QTest::keyClicks takes ASCII only).
inline void Type(QWidget& widget, const QString& text) {
  for (const QChar ch : text)
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Boxes as "caption|text|icon" lines, with "|beneath: ...", "|details: ..." (one item a
// line) and "|choice: ..." where the box has them, so that a comparison shows the differing box.
inline QStringList Lines(const std::vector<Box>& boxes) {
  QStringList lines;
  for (const Box& box : boxes) {
    const char* icon = box.icon == BoxIcon::Error     ? "error icon"
                       : box.icon == BoxIcon::Warning ? "warning icon"
                                                      : "no icon";
    std::string line = box.caption + "|" + box.text + "|" + icon;
    if (!box.beneath.empty()) line += "|beneath: " + box.beneath;
    if (!box.details.empty()) line += "|details: " + box.details;
    if (!box.choice.empty()) line += "|choice: " + box.choice;
    lines << QString::fromStdString(line);
  }
  return lines;
}

}  // namespace trichrome::test

// Fonts as data of a data-driven test.
Q_DECLARE_METATYPE(trichrome::Font)
