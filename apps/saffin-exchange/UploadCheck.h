#pragma once

#include "apps/saffin-exchange/UploadLimits.h"
#include "core/store/RecipePackage.h"

#include <QByteArrayView>
#include <QList>

struct UploadFiles;

// Checks an upload whole and hands back its recipes; throws Error with the reason otherwise.
QList<PackageRecipe> checkUpload(QByteArrayView zip, const UploadLimits &limits);

// The record, text and picture checks on the unpacked files.
QList<PackageRecipe> checkUploadFiles(const UploadFiles &files, const UploadLimits &limits);
