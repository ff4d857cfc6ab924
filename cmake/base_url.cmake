# The terminal sends a bearer token with every request, so the backend origin must be
# HTTPS; plain HTTP is accepted only for a backend on this machine's loopback.
function(tavrin_check_base_url url)
    if(url MATCHES "^https://[^/?#]+$")
        return()
    endif()
    if(url MATCHES "^http://(localhost|127\\.[0-9]+\\.[0-9]+\\.[0-9]+|\\[::1\\])(:[0-9]+)?$")
        return()
    endif()
    message(FATAL_ERROR
        "TAVRIN_BASE_URL '${url}' is refused: use https://host[:port] (no path, no trailing "
        "slash), or http:// only for a loopback host (127.0.0.0/8, [::1], localhost).")
endfunction()
