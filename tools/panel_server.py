#!/usr/bin/env python3
"""Local Xtream-Codes-style panel for Zentrova: see tools/README.md."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from panel.server import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
