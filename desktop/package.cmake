# The Debian package: cd build && cpack -G DEB. Its libraries' packages are found from the
# programs themselves by dpkg-shlibdeps; the fonts, which the programs open by name through
# fontconfig, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruk)
set(CPACK_PACKAGE_VENDOR "the ruk developers")
# A placeholder address: the project has no mail address of its own yet.
set(RUK_MAINTAINER "ruk developers <ruk@example.org>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_CONTACT ${RUK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RUK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RUK_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# What DejaVu lacks, for names and chat: the scripts of India, South-East Asia, Georgia,
# Armenia and Ethiopia (Noto), Chinese, Japanese and Korean (Noto CJK), colour emoji.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game for four players over the network")
# The lines under the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ruk is a card game for four. Each player tries to be the first to play out
every card of the hand, matching the top card of the discard pile by colour
or by value; some cards reverse the order of play, skip a player, make the
next player draw or let the player choose a new colour.
.
From the menu, ruk opens a table where you play by mouse against three
computer players. On a local network, one machine runs the server and people
and computer players on any machine join it until four are seated.
.
The package holds the server (ruk_server, which shows its log in a window),
the client for a person (ruk_client), the computer player (ruk_client_ai)
and the ruk command that opens a table.")
include(CPack)
