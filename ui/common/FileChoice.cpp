/*
 * Sets up a Qt file dialog from a FileChoice, runs it through the platform's execModal and returns
 * the first selected path.
 */
#include "ui/common/FileChoice.h"

#include "ui/common/Platform.h"

#include <QFileDialog>

QString chooseFile(const Platform &platform, QWidget *parent, const FileChoice &choice)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QLatin1String(choice.objectName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!choice.title.isEmpty())
        dialog.setWindowTitle(choice.title);
    dialog.setAcceptMode(choice.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving allows a name that does not exist yet, while opening requires an existing file.
    dialog.setFileMode(choice.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!choice.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.nameFilters.isEmpty())
        dialog.setNameFilters(choice.nameFilters);
    // A cancel, or an accept with no file selected, gives an empty string.
    if (platform.execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
