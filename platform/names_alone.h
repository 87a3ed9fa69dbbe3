// Inside the platform layer only: file lists and name completions that go
// by the names in a folder alone. The toolkit's own tell a file's kind (its
// icon, the type its list shows) by reading the start of the file, and a
// file whose reading waits for good (/proc/kmsg, read as root, waits for
// the kernel's next message) then holds the dialog, and the program with
// it, for good; reading a file merely listed is no business of a dialog's
// in any case. Named pipes, devices and sockets the toolkit already leaves
// unread.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

class QObject;

namespace mv {

// The icons and kinds of a dialog's files: a folder's and a file's icon, a
// file's kind by its name's ending. Made before the dialog that uses it,
// so that it outlives its lists.
class Names_Alone_Icons final : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
  using QFileIconProvider::icon;

 private:
  QMimeDatabase kinds_;
};

// Every file list and name completion of `dialog` (those it holds now)
// takes its icons and kinds from `icons`.
void List_Names_Alone(QObject& dialog, Names_Alone_Icons& icons);

}  // namespace mv
