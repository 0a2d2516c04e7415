#pragma once
// Where the document being read or written lies. Picture files that sit in
// this folder (or below it) are stored relative to it, so that a document
// moved together with its pictures still finds them.
#include <QString>

namespace CGraphModule {
// Native path of the folder of the document being read or written; empty
// while no document has been opened or saved. The document commands set it.
inline QString QoraPath;
}  // namespace CGraphModule
