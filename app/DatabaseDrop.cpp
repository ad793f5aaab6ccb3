// SPDX-License-Identifier: MIT
#include "app/DatabaseDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace trichrome {

QString DroppedDatabase(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  const QString path = url.toLocalFile();
  return path.endsWith(QStringLiteral(".pdb"), Qt::CaseInsensitive) ? path : QString();
}

DatabaseDrop::DatabaseDrop(QWidget* target) : QObject(target) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

bool DatabaseDrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter) {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    if (!DroppedDatabase(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = DroppedDatabase(drop->mimeData());
    if (path.isEmpty()) return true;
    drop->acceptProposedAction();
    emit dropped(path);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace trichrome
