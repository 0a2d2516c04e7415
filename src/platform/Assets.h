#pragma once
// The program's pictures and its click, files of its Resources folder, each
// read on first use and kept. A picture not found is sought again at the next
// call; the sound is sought once. A missing file gives a null picture or an
// empty path, and the first missing picture is told once on the terminal,
// with the folder searched: the program goes on without it.
#include <QImage>
#include <QString>

namespace Assets {
// The Resources folder: the one named by QUILLORA_RESOURCES when set, else
// "Resources" beside the folder that holds the program (the build tree and
// a relocatable install), else share/quillora/Resources of the install; an
// empty text when none exists.
QString ResourcesFolder();
// Forgets the folder and every cached file (tests that move the folder).
void Reset();

// The picture of that file name in the Resources folder, or a null picture.
const QImage& Picture(const QString& fileName);

// The picture named by its asset name ("Watch64x64", "SegmentOrg64x64" ...),
// or a null picture for a name that is no asset.
const QImage& Named(const QString& assetName);
// The file name of an asset, or an empty text.
QString FileOf(const QString& assetName);

// The path of the click sound, or an empty text when it is not there; the
// file is sought once per run.
QString ClickPath();
}  // namespace Assets
