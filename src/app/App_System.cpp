/*
 * Fills the address fields from the machine's IPv4 interfaces and answers the Help command with a
 * message. GetNetworkInterface lists the interfaces, lets TakeNetworkInterface choose one and
 * write the fields, then shows or hides the About box's update lines by its answer. The choice
 * takes its list and the connection as arguments, so it can run on any list without asking the
 * system.
 */
#include "app/App_System.h"

#include "app/AboutDlg.h"
#include "app/App.h"
#include "platform/Framework.h"
#include "platform/Shell.h"
#include "strings/ParlanBasic.h"

#include <QHostAddress>
#include <QLabel>
#include <QNetworkInterface>

namespace {
const QString kNoIP = QStringLiteral("???.???.???.???");
const QString kNoMAC = QStringLiteral("XX:XX:XX:XX:XX:XX");
const QString kNoMask = QStringLiteral("XXX.XXX.XXX.0");

// The system's interfaces that can carry the machine's address: up, not the
// loopback, with their IPv4 addresses.
std::vector<App::NetworkInterfaceInfo> SystemInterfaces() {
  std::vector<App::NetworkInterfaceInfo> list;
  for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
    const auto flags = ni.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    // An interface with two IPv4 addresses gives two entries with the same hardware address; one
    // with IPv6 addresses only gives none.
    for (const QNetworkAddressEntry& entry : ni.addressEntries()) {
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
      list.push_back({entry.ip().toString(), ni.hardwareAddress(), entry.netmask().toString()});
    }
  }
  return list;
}
}  // namespace

bool App::TakeNetworkInterface(const std::vector<NetworkInterfaceInfo>& interfaces, bool connected) {
  bool found = false;
  for (const NetworkInterfaceInfo& ni : interfaces) {
    IPAdress = ni.ip;
    if (IPAdress != QLatin1String("0.0.0.0")) {
      MACAdress = ni.mac;
      SubnetMask = ni.mask;
      found = true;
      break;
    }
    // Stands only until the next pass or the block after the loop overwrites it.
    IPAdress = QStringLiteral("?.?.?.?");
    Framework::YieldToFramework();
  }
  if (!found || !connected) {
    IPAdress = kNoIP;
    MACAdress = kNoMAC;
    SubnetMask = kNoMask;
  }
  return connected;
}

void App::GetNetworkInterface() {
  const std::vector<NetworkInterfaceInfo> interfaces = SystemInterfaces();
  // The machine counts as connected while one of its interfaces is up with
  // an address other than the loopback's.
  const bool connected = !interfaces.empty();
  const bool updateLines = TakeNetworkInterface(interfaces, connected);
  AboutDlg& about = AboutDlg::Instance();
  about.STUpdate()->setVisible(updateLines);
  about.STURL()->setVisible(updateLines);
  about.hide();
}

void App::DoHelp() { ShellModule::Get().MsgBox(ParlanBasic::StrNoHelp, MsgBoxCode::NoteIcon, QString()); }
