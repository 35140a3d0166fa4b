// placeholder: the terminal device
