#include "platform/names_alone.h"

#include <QFileSystemModel>
#include <QObject>

namespace mv {

QIcon Names_Alone_Icons::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString Names_Alone_Icons::type(const QFileInfo& info) const {
  // A folder, a link to nothing and what is no file the toolkit names from
  // the system's record alone.
  if (!info.isFile()) return QFileIconProvider::type(info);
  const QMimeType kind = kinds_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return kind.comment().isEmpty() ? kind.name() : kind.comment();
}

void List_Names_Alone(QObject& dialog, Names_Alone_Icons& icons) {
  for (QFileSystemModel* files : dialog.findChildren<QFileSystemModel*>()) files->setIconProvider(&icons);
}

}  // namespace mv
