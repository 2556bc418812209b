# cpack -G DEB: a Debian package of the installation, under /usr. The libraries the
# executables link are found by dpkg-shlibdeps; what they start or need at run time is
# named here: Qt's platform plugins, a C compiler for the runner, a terminal window for
# running programs from the window, and a Japanese font for the chart.

set(CPACK_PACKAGE_NAME tamarisk)
set(CPACK_PACKAGE_VENDOR tamarisk)
set(CPACK_PACKAGE_CONTACT "tamarisk developers <tamarisk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-programming tool: programs built as flowcharts")
# The long description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A learner builds a program as a flowchart of instructions through small Japanese
dialogs, runs it, and exports it as C, Pascal, Java, Fortran, BASIC or COBOL
source. tamarisk-cli checks, exports, runs and draws program files from the
command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, tcc | gcc, libc6-dev, xterm | x-terminal-emulator, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
