"""Backgrounds."""
def all_scenes():
    return []
