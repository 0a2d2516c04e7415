#pragma once
// The memory of the pictures of the backdrop's size that went, kept for the
// next ones: at a paper's edge every notch of the wheel resizes the control,
// and with it the backdrop and the pictures a repair paints aside; a picture
// of fresh memory took the system longer to hand over and take back (each
// page touched for the first time) than the scroll took to move its pixels.
// A picture's memory comes back here when its last copy goes, whatever the
// thread; the largest few blocks are kept.
#include <QImage>
#include <cstddef>

namespace PictureMemory {
// A picture of width x height pixels, Format_ARGB32_Premultiplied, its
// pixels undefined, on kept memory when a block kept holds it.
QImage Picture(int width, int height);
// A picture of `like`'s size, format and device pixel ratio, its pixels
// undefined: `kept` itself when it is so already.
QImage& Like(QImage& kept, const QImage& like);
// Empties `picture`; its memory, once no copy of it is left, goes back to
// the system rather than being kept for the next picture.
void LetGo(QImage& picture);
// A picture of at least `bytes` bytes (rows of Format_ARGB32_Premultiplied
// pixels, 1024 a row) on memory kept apart from the pictures above, for pictures laid
// out in it by their user: the pixels saved and put back over and over at
// the same places (under a hover mark), which are made and let go of at
// every change of the mark.
QImage Block(size_t bytes);
// Once the program is quiet: the blocks kept free go but the largest of
// each pool (the next scroll's picture takes it, and the one it replaces
// comes back free); gives the bytes freed. A few pictures of the
// backdrop's size kept free held tens of megabytes of a window that only
// waits.
inline constexpr size_t kKeptWhenQuiet = 1;
size_t GiveBackSpare();
// How many blocks, and bytes, are kept free now (for tests); the bytes of
// the blocks of Block kept free.
size_t FreeBlocks();
size_t FreeBytes();
size_t FreeBlockBytes();
// The bytes of the pictures' blocks lent and kept free (for tests).
size_t HeldBytes();
}  // namespace PictureMemory
