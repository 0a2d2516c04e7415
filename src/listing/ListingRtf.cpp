#include "listing/ListingRtf.h"

#include "listing/ListingStyle.h"
#include "platform/WholeFile.h"
#include "strings/ParlanBasic.h"

#include <cstring>
#include <vector>

namespace ListingRtf {
namespace {
// How many lines are written between two steps of the progress.
constexpr size_t kLinesAStep = 4096;

void AppendText(QByteArray& out, const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u < 0x20) {
      // Other control characters have no place in a line.
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      // \u takes a signed 16-bit number. In a group of its own, so that a
      // reader that mistakes the letters after "?" for part of the control
      // word (unrtf does) still reads them.
      out += "{\\u" + QByteArray::number(static_cast<int16_t>(u)) + "?}";
    }
  }
}

QByteArray ColourEntry(const QColor& c) {
  return "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
         QByteArray::number(c.blue()) + ';';
}

}  // namespace

QByteArray Make(const DrawingListing& listing, const QString& fontName, int pointSize, const QColor& textColour,
                const std::function<bool(size_t linesDone)>& step) {
  // Colour 1 is the text colour; the marked lines' colours follow, each once.
  std::vector<QRgb> colours{textColour.rgb()};
  auto indexOf = [&colours](const QColor& c) {
    for (size_t k = 0; k < colours.size(); ++k)
      if (colours[k] == c.rgb()) return static_cast<int>(k) + 1;
    colours.push_back(c.rgb());
    return static_cast<int>(colours.size());
  };
  std::vector<int> lineColour;
  lineColour.reserve(listing.lines.size());
  // A file is read on white: a light colour is darkened there.
  for (const ListingLine& l : listing.lines)
    lineColour.push_back(l.colour.isValid() ? indexOf(CGraphModule::ReadableOnWhite(l.colour)) : 1);

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil ";
  AppendText(out, fontName);
  out += ";}}\n{\\colortbl;";
  for (QRgb c : colours) out += ColourEntry(QColor(c));
  out += "}\n";
  const QByteArray size = "\\fs" + QByteArray::number(pointSize * 2);
  for (size_t k = 0; k < listing.lines.size(); ++k) {
    if (step && k % kLinesAStep == 0 && !step(k)) return QByteArray();
    out += "\\pard\\plain\\f0" + size + "\\cf" + QByteArray::number(lineColour[k]) + ' ';
    AppendText(out, listing.lines[k].text);
    out += "\\par\n";
  }
  out += '}';
  return out;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
  // Every byte must be in the file before it replaces the old one: a full
  // disk otherwise leaves a cut or empty listing with no word said. A pipe,
  // a device or a link to either is not a file to replace.
  WholeFile::Failure why = WholeFile::Failure::None;
  int code = 0;
  if (WholeFile::Save(path, bytes, WholeFile::Over::FileOrLinkToOne, &why, &code)) return true;
  if (error) *error = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : ParlanBasic::WriteFileError;
  return false;
}

}  // namespace ListingRtf
