# SPDX-License-Identifier: MIT
"""The Debian package: built with CPack, checked with lintian, unpacked into
a clean folder, and the installed program started under Xvfb."""
import glob
import os
import shutil
import subprocess
import tempfile

from e2elib import Session, check, ensure_printer, existing_pdfs, wait_for, wait_new_pdf


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def main():
    build = os.environ["ARKELO_BUILD"]
    work = tempfile.mkdtemp(prefix="arkelo-deb-")
    try:
        out = run(["cpack", "-G", "DEB", "-B", work], cwd=build)
        check(out.returncode == 0, "cpack failed:\n" + out.stdout)
        debs = glob.glob(os.path.join(work, "arkelo_*.deb"))
        check(len(debs) == 1, "one package expected, got %r" % debs)
        deb = debs[0]

        info = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
        for dep in ("qt6-qpa-plugins", "fonts-liberation2", "qt6-translations-l10n", "libqt6widgets6"):
            check(dep in info, "Depends lacks %s: %s" % (dep, info))

        if shutil.which("lintian"):
            lint = run(["lintian", "--no-tag-display-limit", deb])
            errors = [l for l in lint.stdout.splitlines() if l.startswith("E:")]
            check(not errors, "lintian errors:\n" + "\n".join(errors))

        root = os.path.join(work, "root")
        check(run(["dpkg-deb", "-x", deb, root]).returncode == 0, "dpkg-deb -x failed")
        for path in ("usr/bin/arkelo", "usr/share/applications/arkelo.desktop",
                     "usr/share/icons/hicolor/scalable/apps/arkelo.svg",
                     "usr/share/metainfo/fi.arkelo.Arkelo.metainfo.xml",
                     "usr/share/doc/arkelo/copyright"):
            check(os.path.exists(os.path.join(root, path)), "missing " + path)
        check(glob.glob(os.path.join(root, "usr/lib/**/arkelo/arkelo-printing.so"), recursive=True),
              "missing the printing module")
        if shutil.which("desktop-file-validate"):
            v = run(["desktop-file-validate", os.path.join(root, "usr/share/applications/arkelo.desktop")])
            check(v.returncode == 0, "desktop file: " + v.stdout)
        # One main category, so that menus list the program once.
        main_categories = {"AudioVideo", "Audio", "Video", "Development", "Education", "Game", "Graphics",
                           "Network", "Office", "Science", "Settings", "System", "Utility"}
        with open(os.path.join(root, "usr/share/applications/arkelo.desktop"), encoding="utf-8") as f:
            line = next(l for l in f if l.startswith("Categories="))
        named = [c for c in line.strip().split("=", 1)[1].split(";") if c in main_categories]
        check(named == ["Office"], "main categories: %r" % named)

        # The installed program starts, keeps its files with the user, not in
        # its system folder, and finds its printing module when it prints.
        ensure_printer()
        with Session() as s:
            s.start(binary=os.path.join(root, "usr/bin/arkelo"), copy=False)
            s.wait_window("Arkelo")
            launcher = s.find_window("Arkelo")
            s.click(launcher, 144 + 60, 8 + 28)
            prices = s.wait_window("Ostokset - Hinnat")
            before = existing_pdfs()
            s.menu_command(prices, "alt+t", "o")
            wait_new_pdf(before)
            s.close_window(prices)
            s.wait_window("Arkelo")
            data = os.path.join(s.home, ".local/share/Arkelo")
            wait_for(lambda: os.path.exists(os.path.join(data, "Arkelo-Ostokset-Asetukset.txt")),
                     what="the settings file in the user's data folder")
            check(not glob.glob(os.path.join(root, "usr/bin/Arkelo-*")), "files written beside the installed program")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    print("e2e package: passed")
