# What names and numbers this release, for CMake and (through the configured
# award/product_identity.hpp) for the programs and the page alike: the one
# place to change either. Included before project() by the native build and
# by the page's own build.
set(TALLYFORGE_VERSION 1.1.0)
# One reverse-DNS id names the desktop entry, the metadata and the icon; the
# window announces the same one (QGuiApplication::setDesktopFileName).
set(TALLYFORGE_APP_ID org.tallyforge.tallyforge)
