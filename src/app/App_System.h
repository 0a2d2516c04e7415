#pragma once
// What the application knows of the machine: the network address the About
// box shows, and the Help command.
#include <QString>
#include <vector>

namespace App {
// One network interface as the system lists it.
struct NetworkInterfaceInfo {
  QString ip, mac, mask;
};
// The address fields for a list of interfaces: those of the first one whose
// address is not "0.0.0.0", or the placeholders "???.???.???.???",
// "XX:XX:XX:XX:XX:XX" and "XXX.XXX.XXX.0" when there is none or when the
// machine is not connected. Writes IPAdress, MACAdress and SubnetMask and
// answers whether the About box's update lines are to be shown (connected).
bool TakeNetworkInterface(const std::vector<NetworkInterfaceInfo>& interfaces, bool connected);
// Reads the machine's interfaces and connection, sets the address fields and
// shows or hides the About box's update lines; leaves the box hidden.
void GetNetworkInterface();
// The Help command: there is no help document, and the user is told so.
void DoHelp();
}  // namespace App
