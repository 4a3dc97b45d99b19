// The resource library has no code of its own; its content is the icon.
