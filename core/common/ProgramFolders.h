#pragma once

#include <QString>

// Where the program keeps the user's collection and where it finds its language files.
struct ProgramFolders {
    QString data;      // ends with '/'
    QString languages; // the "Languages" folder, ends with '/'

    // The executable's folder keeps the data when it holds a file "portable" or any data file of the
    // program (a folder copied from Windows keeps working); otherwise the user's data home, made on
    // first start, so that rebuilding or reinstalling the program never touches the collection.
    // Languages come from the executable's folder, else from the installed share folder beside it.
    // Throws Error when the data folder cannot be made.
    static ProgramFolders forExecutable(const QString &executablePath);
};

// $XDG_DATA_HOME when it is an absolute path (relative ones are invalid and ignored), else
// ~/.local/share; without a trailing '/'.
QString userDataHome();
