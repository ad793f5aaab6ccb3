// SPDX-License-Identifier: MIT
#include "app/WindowKeys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace trichrome {
namespace {

// The platform's keys for `key`; where it has none (a bare X server), the usual one.
QShortcut* StandardShortcut(QKeySequence::StandardKey key, Qt::Key letter, QWidget& window) {
  auto* shortcut = new QShortcut(&window);
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (keys.isEmpty()) keys << QKeySequence(Qt::CTRL | letter);
  shortcut->setKeys(keys);
  return shortcut;
}

// A shortcut works like a click: a disabled or hidden button takes none.
void ClickOn(QKeySequence::StandardKey key, Qt::Key letter, QAbstractButton& button,
             QWidget& window) {
  QShortcut* shortcut = StandardShortcut(key, letter, window);
  QObject::connect(shortcut, &QShortcut::activated, &button, [&button] {
    if (button.isEnabled() && button.isVisible()) button.click();
  });
}

}  // namespace

void SetUpKeys(QWidget& window, QAbstractButton& save, QAbstractButton& open) {
  ClickOn(QKeySequence::Open, Qt::Key_O, open, window);
  ClickOn(QKeySequence::Save, Qt::Key_S, save, window);
  QShortcut* quit = StandardShortcut(QKeySequence::Quit, Qt::Key_Q, window);
  QObject::connect(quit, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace trichrome
