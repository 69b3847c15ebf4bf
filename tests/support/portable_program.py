"""A copy of the built saffin executable in a fresh data folder, run as a user would without a
display: a "portable" file makes the executable's folder the data folder, with the language files
beside it."""
import os
import shutil


def portable_program(executable, source_dir, data):
    """Copies the executable into data and returns its path and the environment to run it in."""
    program = os.path.join(data, "saffin")
    shutil.copy2(executable, program)
    shutil.copytree(os.path.join(source_dir, "Languages"), os.path.join(data, "Languages"))
    open(os.path.join(data, "portable"), "wb").close()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return program, env
