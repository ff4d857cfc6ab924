<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Tavrin</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Sesión cerrada</translation>
    </message>
    <message>
        <source>You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks after this computer.</source>
        <translation>Ha cerrado la sesión, pero la sesión guardada aún no se ha podido borrar de este ordenador. Tavrin lo sigue intentando por sí solo; usted no tiene que hacer nada. Si le ocurre a menudo, avise a quien se ocupe de este ordenador.</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to finish setting it up</source>
        <translation>Pida a quien instaló este terminal que termine de configurarlo</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to correct its settings</source>
        <translation>Pida a quien instaló este terminal que corrija su configuración</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start until it knows which backend to sign in to; what they need is below.</source>
        <translation>Suele ser el administrador de la tienda. Tavrin no puede iniciarse hasta saber en qué servidor iniciar sesión; abajo se indica lo que necesita.</translation>
    </message>
    <message>
        <source>For the administrator: no backend is set for this terminal. Add this line to %1, with your shop&apos;s backend:</source>
        <translation>Para el administrador: este terminal no tiene ningún servidor configurado. Añada esta línea a %1, con el servidor de su tienda:</translation>
    </message>
    <message>
        <source>For the local demo backend (the tavrin-devbackend package), the line is:</source>
        <translation>Para el servidor de demostración local (el paquete tavrin-devbackend), la línea es:</translation>
    </message>
    <message>
        <source>Then start Tavrin again.</source>
        <translation>Después, vuelva a iniciar Tavrin.</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start with its settings as they are; what they need is below.</source>
        <translation>Suele ser el administrador de la tienda. Tavrin no puede iniciarse con la configuración actual; abajo se indica lo que necesita.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses the backend it was given.</source>
        <translation>Para el administrador: Tavrin rechaza el servidor que se le ha indicado.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses line %1 of %2:</source>
        <translation>Para el administrador: Tavrin rechaza la línea %1 de %2:</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses %1.</source>
        <translation>Para el administrador: Tavrin rechaza %1.</translation>
    </message>
    <message>
        <source>Correct the line or remove it, then start Tavrin again.</source>
        <translation>Corrija la línea o elimínela y vuelva a iniciar Tavrin.</translation>
    </message>
    <message>
        <source>Correct it, then start Tavrin again.</source>
        <translation>Corríjalo y vuelva a iniciar Tavrin.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>user not found</source>
        <translation>usuario no encontrado</translation>
    </message>
    <message>
        <source>program not found</source>
        <translation>programa no encontrado</translation>
    </message>
    <message>
        <source>Failed to save customer</source>
        <translation>No se ha podido guardar el cliente</translation>
    </message>
    <message>
        <source>Please select an event on the menu.</source>
        <translation>Seleccione un evento en el menú.</translation>
    </message>
    <message>
        <source>Failed to verify event code.</source>
        <translation>No se ha podido comprobar el código de entrada.</translation>
    </message>
    <message>
        <source>Failed to load Events</source>
        <translation>No se han podido cargar los eventos</translation>
    </message>
    <message>
        <source>Failed to load programs</source>
        <translation>No se han podido cargar los programas</translation>
    </message>
    <message>
        <source>Please select program on the menu.</source>
        <translation>Seleccione un programa en el menú.</translation>
    </message>
    <message>
        <source>Failed to capture customer points.</source>
        <translation>No se han podido sumar los puntos del cliente.</translation>
    </message>
    <message>
        <source>Error, please restart app.</source>
        <translation>Error. Reinicie la aplicación.</translation>
    </message>
    <message>
        <source>Your session has ended. Please sign in again.</source>
        <translation>Su sesión ha finalizado. Vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>Network module unavailable</source>
        <translation>Módulo de red no disponible</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>The backend did not answer within %1.</source>
        <translation>El servidor no ha respondido en %1.</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Conexión rechazada</translation>
    </message>
    <message>
        <source>Connection closed by the server</source>
        <translation>El servidor ha cerrado la conexión</translation>
    </message>
    <message>
        <source>Server not found: %1</source>
        <translation>Servidor no encontrado: %1</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Se ha agotado el tiempo de conexión</translation>
    </message>
    <message>
        <source>The backend stopped answering for %1.</source>
        <translation>El servidor ha dejado de responder durante %1.</translation>
    </message>
    <message>
        <source>Network unavailable</source>
        <translation>Red no disponible</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>Error en la solicitud</translation>
    </message>
    <message>
        <source>Media module unavailable</source>
        <translation>Módulo multimedia no disponible</translation>
    </message>
    <message>
        <source>%1 was disconnected</source>
        <translation>%1 se ha desconectado</translation>
    </message>
    <message>
        <source>QR scanner</source>
        <translation>Escáner QR</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>No se ha encontrado ninguna cámara</translation>
    </message>
    <message>
        <source>Camera unavailable</source>
        <translation>Cámara no disponible</translation>
    </message>
    <message>
        <source>Camera unavailable: %1</source>
        <translation>Cámara no disponible: %1</translation>
    </message>
    <message>
        <source>Starting camera…</source>
        <translation>Iniciando la cámara…</translation>
    </message>
    <message>
        <source>About Us</source>
        <extracomment>Heading and top bar title of the about screen</extracomment>
        <translation>Quiénes somos</translation>
    </message>
    <message>
        <source>We connect great products and services with the masses, bringing a sense of nostalgia and appreciation for great service.</source>
        <translation>Acercamos grandes productos y servicios a todo el mundo, con un toque de nostalgia y el aprecio por el buen servicio.</translation>
    </message>
    <message>
        <source>Our simple rewards system helps businesses celebrate their loyal customers, enhancing the shopping experience and encouraging lasting connections.</source>
        <translation>Nuestro sencillo sistema de recompensas ayuda a los comercios a premiar a sus clientes fieles, mejora la experiencia de compra y fomenta relaciones duraderas.</translation>
    </message>
    <message>
        <source>Rate Us on App Store</source>
        <extracomment>Button on the about screen: opens the terminal&apos;s page in the desktop&apos;s software centre</extracomment>
        <translation>Déjenos su valoración</translation>
    </message>
    <message>
        <source>Backend: %1</source>
        <extracomment>Small line at the foot of the about screen; %1 is the server address this terminal uses</extracomment>
        <translation>Servidor: %1</translation>
    </message>
    <message>
        <source>Please enter customer card number:</source>
        <translation>Introduzca el número de tarjeta del cliente:</translation>
    </message>
    <message>
        <source>Card Number</source>
        <extracomment>Label of the field for a loyalty card&apos;s number
----------
Tile on the loyalty home: opens the screen where a customer&apos;s card number is typed</extracomment>
        <translation>Número de tarjeta</translation>
    </message>
    <message>
        <source>Please enter a valid 16-digit card number</source>
        <translation>Introduzca un número de tarjeta válido de 16 dígitos</translation>
    </message>
    <message>
        <source>Capture Card Number</source>
        <extracomment>Top bar title of the screen where a card number is typed to load a stamp</extracomment>
        <translation>Introducir número de tarjeta</translation>
    </message>
    <message>
        <source>Please enter customer phone number:</source>
        <translation>Introduzca el número de teléfono del cliente:</translation>
    </message>
    <message>
        <source>Capture Phone Number</source>
        <extracomment>Top bar title of the screen where a phone number is typed to load a stamp</extracomment>
        <translation>Introducir número de teléfono</translation>
    </message>
    <message>
        <source>Scan Barcode | QR Code</source>
        <extracomment>Top bar title of the camera scan screens: a barcode or a QR code is read</extracomment>
        <translation>Escanear código de barras | QR</translation>
    </message>
    <message>
        <source>Event Code</source>
        <extracomment>Label of the field for a ticket&apos;s code</extracomment>
        <translation>Código de entrada</translation>
    </message>
    <message>
        <source>Please enter a code.</source>
        <translation>Introduzca un código.</translation>
    </message>
    <message>
        <source>Capture Code</source>
        <extracomment>Top bar title of the screen where a ticket&apos;s code is typed to check it</extracomment>
        <translation>Introducir código</translation>
    </message>
    <message>
        <source>🎟 Event Ticket Scanner</source>
        <extracomment>Tile on the home screen: opens the door&apos;s ticket checking</extracomment>
        <translation>🎟 Control de entradas</translation>
    </message>
    <message>
        <source>🎁 Loyalty Program Scanner</source>
        <extracomment>Tile on the home screen: opens the loyalty stamps</extracomment>
        <translation>🎁 Sellos de fidelidad</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tile on the home screen and the settings screen&apos;s title (a noun)
----------
Drawer entry: opens the settings screen</extracomment>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Let’s get started with your journey!</source>
        <translation>¡Empecemos la jornada!</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>Top bar title of the home screens (a noun: the starting screen)
----------
Drawer entry: opens the start screen
----------
Button of the capture and registration forms: back to the start screen</extracomment>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <extracomment>The home screen&apos;s greeting; %1 is the signed-in person&apos;s name</extracomment>
        <translation>Hola, %1 👋</translation>
    </message>
    <message>
        <source>Select Event</source>
        <extracomment>Counter card of the events home, in place of the event&apos;s name: none is chosen yet</extracomment>
        <translation>Seleccione un evento</translation>
    </message>
    <message>
        <source>Scans: %1</source>
        <extracomment>Counter card of the events home: the tickets let in on this terminal; %1 is the count</extracomment>
        <translation>Escaneos: %1</translation>
    </message>
    <message>
        <source>Scans</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the events home (a noun)</extracomment>
        <translation>Escaneos</translation>
    </message>
    <message>
        <source>Enter Code</source>
        <extracomment>Card button on the events home: opens the screen where a ticket&apos;s code is typed</extracomment>
        <translation>Introducir código</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Tile on a home screen (a verb): opens the camera scanner</extracomment>
        <translation>Escanear</translation>
    </message>
    <message>
        <source>Events Home</source>
        <extracomment>Top bar title of the ticket checking&apos;s home screen</extracomment>
        <translation>Inicio de eventos</translation>
    </message>
    <message>
        <source>Select a Program</source>
        <extracomment>Counter card of the loyalty home, in place of the program&apos;s name: none is chosen yet</extracomment>
        <translation>Seleccione un programa</translation>
    </message>
    <message>
        <source>Stamps: %1</source>
        <extracomment>Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count</extracomment>
        <translation>Sellos: %1</translation>
    </message>
    <message>
        <source>Stamps</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the loyalty home</extracomment>
        <translation>Sellos</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Tile on the loyalty home: opens the screen where a customer&apos;s phone number is typed</extracomment>
        <translation>Número de teléfono</translation>
    </message>
    <message>
        <source>Add User</source>
        <extracomment>Tile on the loyalty home: opens the form that registers a new customer</extracomment>
        <translation>Nuevo cliente</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the dialog after a refused sign-in (a noun)</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>Incorrect username or password. If you&apos;ve forgotten your password, please reset it on the portal.</source>
        <translation>Usuario o contraseña incorrectos. Si ha olvidado la contraseña, restablézcala en el portal.</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Sesión no guardada</translation>
    </message>
    <message>
        <source>You are signed in and can work as usual, but your sign-in could not be saved on this computer. The next time Tavrin starts, you will need to sign in again. If you see this often, tell whoever looks after this computer.</source>
        <translation>Ha iniciado sesión y puede trabajar con normalidad, pero la sesión no se ha podido guardar en este ordenador. La próxima vez que se inicie Tavrin, tendrá que volver a iniciar sesión. Si le ocurre a menudo, avise a quien se ocupe de este ordenador.</translation>
    </message>
    <message>
        <source>Logging you in...</source>
        <extracomment>Shown for a moment while a stored sign-in is checked</extracomment>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>Title of the sign-in screen (its bar and its card) and the button that signs in</extracomment>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Tavrin icon</source>
        <extracomment>Accessible name of the product&apos;s icon on the sign-in card</extracomment>
        <translation>Icono de Tavrin</translation>
    </message>
    <message>
        <source>Your Email...</source>
        <extracomment>Placeholder of the sign-in&apos;s e-mail field</extracomment>
        <translation>Su correo electrónico...</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Placeholder of the sign-in&apos;s password field</extracomment>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Onboard Customer</source>
        <extracomment>Top bar title of the form that registers a new customer in the loyalty program</extracomment>
        <translation>Registrar cliente</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Nombre del cliente</translation>
    </message>
    <message>
        <source>Email (Optional)</source>
        <translation>Correo electrónico (opcional)</translation>
    </message>
    <message>
        <source>Opt-in for Marketing</source>
        <extracomment>Switch on the new customer&apos;s form: the customer agrees to receive marketing</extracomment>
        <translation>Acepta comunicaciones comerciales</translation>
    </message>
    <message>
        <source>Enter all required fields!</source>
        <translation>¡Rellene todos los campos obligatorios!</translation>
    </message>
    <message>
        <source>Customer successfully onboarded!</source>
        <translation>¡Cliente registrado correctamente!</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Notice after the backend refused a new customer; %1 is its reason, as it sends it</extracomment>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <extracomment>The introduction screen&apos;s one button, in capitals: leads to the sign-in</extracomment>
        <translation>EMPEZAR</translation>
    </message>
    <message>
        <source>selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: the terminal&apos;s choice</extracomment>
        <translation>seleccionado</translation>
    </message>
    <message>
        <source>not selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: not the terminal&apos;s choice</extracomment>
        <translation>no seleccionado</translation>
    </message>
    <message>
        <source>Programs</source>
        <extracomment>Heading of the settings screen&apos;s list of loyalty programs, and the list&apos;s accessible name</extracomment>
        <translation>Programas</translation>
    </message>
    <message>
        <source>Events</source>
        <extracomment>Heading of the settings screen&apos;s list of events, and the list&apos;s accessible name</extracomment>
        <translation>Eventos</translation>
    </message>
    <message>
        <source>Program list error</source>
        <extracomment>Accessible name of the line that tells why the programs could not be loaded</extracomment>
        <translation>Error en la lista de programas</translation>
    </message>
    <message>
        <source>Event list error</source>
        <extracomment>Accessible name of the line that tells why the events could not be loaded</extracomment>
        <translation>Error en la lista de eventos</translation>
    </message>
    <message>
        <source>Dialog</source>
        <extracomment>Accessible name of a dialog that has no title</extracomment>
        <translation>Cuadro de diálogo</translation>
    </message>
    <message>
        <source>Error!</source>
        <extracomment>Title of the dialog that reports a failed request</extracomment>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>%1 / %2 points</source>
        <extracomment>A customer&apos;s points against the program&apos;s goal: %1 the balance, %2 the goal</extracomment>
        <translation>%1 / %2 puntos</translation>
    </message>
    <message>
        <source>Points Captured!</source>
        <extracomment>Title of the dialog after a stamp was given, while the goal is not reached yet</extracomment>
        <translation>¡Puntos sumados!</translation>
    </message>
    <message>
        <source>Customer points successfully saved.</source>
        <translation>Puntos del cliente guardados correctamente.</translation>
    </message>
    <message>
        <source>Progress towards the goal</source>
        <translation>Progreso hacia el objetivo</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>How far the customer is towards the goal, read out by a screen reader: %1 the percentage</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Success animation</source>
        <translation>Animación de éxito</translation>
    </message>
    <message>
        <source>Goal Reached!</source>
        <extracomment>Title of the dialog after the stamp that completes the customer&apos;s goal</extracomment>
        <translation>¡Objetivo alcanzado!</translation>
    </message>
    <message>
        <source>Congratulations! Customer has reached their goal!</source>
        <translation>¡Enhorabuena! ¡El cliente ha alcanzado su objetivo!</translation>
    </message>
    <message>
        <source>Scan Code</source>
        <extracomment>Caption above the scanner&apos;s buttons on the scan screens</extracomment>
        <translation>Escanear código</translation>
    </message>
    <message>
        <source>loading</source>
        <extracomment>Flash or camera button while the camera has not reported its state yet</extracomment>
        <translation>cargando</translation>
    </message>
    <message>
        <source>pause</source>
        <extracomment>Button: pauses the scanner&apos;s camera</extracomment>
        <translation>pausar</translation>
    </message>
    <message>
        <source>resume</source>
        <extracomment>Button: resumes the paused scanner&apos;s camera</extracomment>
        <translation>reanudar</translation>
    </message>
    <message>
        <source>Flash: true</source>
        <extracomment>Flash button: the camera&apos;s flash is on</extracomment>
        <translation>Flash: activado</translation>
    </message>
    <message>
        <source>Flash: false</source>
        <extracomment>Flash button: the camera&apos;s flash is off</extracomment>
        <translation>Flash: desactivado</translation>
    </message>
    <message>
        <source>Camera facing front</source>
        <extracomment>Camera button: the scanner uses the camera on the screen&apos;s side</extracomment>
        <translation>Cámara frontal</translation>
    </message>
    <message>
        <source>Camera facing back</source>
        <extracomment>Camera button: the scanner uses the camera on the back of the device</extracomment>
        <translation>Cámara trasera</translation>
    </message>
    <message>
        <source>Error animation</source>
        <translation>Animación de error</translation>
    </message>
    <message>
        <source>Ticket Valid</source>
        <extracomment>Title of the verdict on a scanned ticket that lets the holder in</extracomment>
        <translation>Entrada válida</translation>
    </message>
    <message>
        <source>Ticket Invalid</source>
        <extracomment>Title of the verdict on a scanned ticket that is refused</extracomment>
        <translation>Entrada no válida</translation>
    </message>
    <message>
        <source>The ticket is valid!</source>
        <translation>¡La entrada es válida!</translation>
    </message>
    <message>
        <source>This ticket is not recognized. Please try again.</source>
        <translation>No se reconoce esta entrada. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Valid Ticket! Access Granted.</source>
        <translation>¡Entrada válida! Acceso permitido.</translation>
    </message>
    <message>
        <source>Invalid Ticket! Access Denied.</source>
        <translation>¡Entrada no válida! Acceso denegado.</translation>
    </message>
    <message>
        <source>Choose country</source>
        <extracomment>Name of the phone field&apos;s country picker for assistive technology</extracomment>
        <translation>Elegir país</translation>
    </message>
    <message>
        <source>Search country</source>
        <extracomment>Prompt in the country picker&apos;s search box: type a country&apos;s name or dial code</extracomment>
        <translation>Buscar país</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Países</translation>
    </message>
    <message>
        <source>Logout</source>
        <extracomment>Drawer entry: signs the staff member out</extracomment>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Navigation menu</source>
        <translation>Menú de navegación</translation>
    </message>
    <message>
        <source>Close navigation menu</source>
        <translation>Cerrar el menú de navegación</translation>
    </message>
    <message>
        <source>User: %1</source>
        <extracomment>The drawer&apos;s line naming the signed-in staff member; %1 is the name</extracomment>
        <translation>Usuario: %1</translation>
    </message>
    <message>
        <source>Loyalty Loader</source>
        <extracomment>Drawer entry: opens the screen that gives loyalty stamps to customers</extracomment>
        <translation>Sellos de fidelidad</translation>
    </message>
    <message>
        <source>Ticket Scanner</source>
        <extracomment>Drawer entry: opens the screen that checks event tickets at the door</extracomment>
        <translation>Control de entradas</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Drawer entry: opens the screen about the program and the company</extracomment>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Loading</source>
        <extracomment>Accessible name of a spinner while a request runs</extracomment>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Submit</source>
        <extracomment>The button that sends a form</extracomment>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Invalid Mobile Number</source>
        <translation>Número de teléfono no válido</translation>
    </message>
    <message>
        <source>Country: %1, +%2</source>
        <extracomment>Accessible name of the phone field&apos;s country button: %1 the country&apos;s name, %2 its calling code</extracomment>
        <translation>País: %1, +%2</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Abrir el menú de navegación</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Tooltip of the button that opens the navigation drawer</extracomment>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Failed to log in</source>
        <translation>No se ha podido iniciar sesión</translation>
    </message>
    <message>
        <source>Failed to verify code</source>
        <translation>No se ha podido comprobar el código</translation>
    </message>
    <message>
        <source>Failed to fetch events</source>
        <translation>No se han podido obtener los eventos</translation>
    </message>
    <message>
        <source>Failed to fetch programs</source>
        <translation>No se han podido obtener los programas</translation>
    </message>
    <message>
        <source>Failed to load points</source>
        <translation>No se han podido cargar los puntos</translation>
    </message>
    <message>
        <source>Camera facing %1</source>
        <extracomment>Camera button: %1 is the camera&apos;s own name, as the device gives it</extracomment>
        <translation>Cámara: %1</translation>
    </message>
</context>
</TS>
