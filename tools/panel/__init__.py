"""Local Xtream-Codes-style panel used by Zentrova's tests, benchmarks and demo."""
