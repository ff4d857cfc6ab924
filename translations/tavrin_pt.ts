<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>Tavrin</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Sessão terminada</translation>
    </message>
    <message>
        <source>You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks after this computer.</source>
        <translation>A sessão foi terminada, mas ainda não foi possível apagar a sessão guardada neste computador. O Tavrin continua a tentar sozinho; não precisa de fazer nada. Se isto acontecer muitas vezes, avise quem trata deste computador.</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to finish setting it up</source>
        <translation>Peça a quem instalou este terminal que termine a configuração</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to correct its settings</source>
        <translation>Peça a quem instalou este terminal que corrija as definições</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start until it knows which backend to sign in to; what they need is below.</source>
        <translation>Normalmente, é o administrador da loja. O Tavrin não pode arrancar enquanto não souber em que servidor iniciar sessão; o que é preciso está indicado abaixo.</translation>
    </message>
    <message>
        <source>For the administrator: no backend is set for this terminal. Add this line to %1, with your shop&apos;s backend:</source>
        <translation>Para o administrador: não está definido nenhum servidor (backend) para este terminal. Acrescente esta linha ao ficheiro %1, com o servidor da sua loja:</translation>
    </message>
    <message>
        <source>For the local demo backend (the tavrin-devbackend package), the line is:</source>
        <translation>Para o servidor de demonstração local (o pacote tavrin-devbackend), a linha é:</translation>
    </message>
    <message>
        <source>Then start Tavrin again.</source>
        <translation>Depois, inicie o Tavrin novamente.</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start with its settings as they are; what they need is below.</source>
        <translation>Normalmente, é o administrador da loja. O Tavrin não pode arrancar com as definições atuais; o que é preciso está indicado abaixo.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses the backend it was given.</source>
        <translation>Para o administrador: o Tavrin recusa o servidor (backend) que lhe foi indicado.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses line %1 of %2:</source>
        <translation>Para o administrador: o Tavrin recusa a linha %1 do ficheiro %2:</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses %1.</source>
        <translation>Para o administrador: o Tavrin recusa o ficheiro %1.</translation>
    </message>
    <message>
        <source>Correct the line or remove it, then start Tavrin again.</source>
        <translation>Corrija ou remova a linha e depois inicie o Tavrin novamente.</translation>
    </message>
    <message>
        <source>Correct it, then start Tavrin again.</source>
        <translation>Corrija o ficheiro e depois inicie o Tavrin novamente.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>user not found</source>
        <translation>utilizador não encontrado</translation>
    </message>
    <message>
        <source>program not found</source>
        <translation>programa não encontrado</translation>
    </message>
    <message>
        <source>Failed to save customer</source>
        <translation>Não foi possível guardar o cliente</translation>
    </message>
    <message>
        <source>Please select an event on the menu.</source>
        <translation>Selecione um evento no menu.</translation>
    </message>
    <message>
        <source>Failed to verify event code.</source>
        <translation>Não foi possível verificar o código do bilhete.</translation>
    </message>
    <message>
        <source>Failed to load Events</source>
        <translation>Não foi possível carregar os eventos</translation>
    </message>
    <message>
        <source>Failed to load programs</source>
        <translation>Não foi possível carregar os programas</translation>
    </message>
    <message>
        <source>Please select program on the menu.</source>
        <translation>Selecione um programa no menu.</translation>
    </message>
    <message>
        <source>Failed to capture customer points.</source>
        <translation>Não foi possível registar os pontos do cliente.</translation>
    </message>
    <message>
        <source>Error, please restart app.</source>
        <translation>Erro. Reinicie a aplicação.</translation>
    </message>
    <message>
        <source>Your session has ended. Please sign in again.</source>
        <translation>A sua sessão terminou. Inicie sessão novamente.</translation>
    </message>
    <message>
        <source>Network module unavailable</source>
        <translation>Módulo de rede indisponível</translation>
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
        <translation>O servidor não respondeu no prazo de %1.</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Ligação recusada</translation>
    </message>
    <message>
        <source>Connection closed by the server</source>
        <translation>Ligação terminada pelo servidor</translation>
    </message>
    <message>
        <source>Server not found: %1</source>
        <translation>Servidor não encontrado: %1</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Tempo de ligação esgotado</translation>
    </message>
    <message>
        <source>The backend stopped answering for %1.</source>
        <translation>O servidor deixou de responder durante %1.</translation>
    </message>
    <message>
        <source>Network unavailable</source>
        <translation>Rede indisponível</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>O pedido falhou</translation>
    </message>
    <message>
        <source>Media module unavailable</source>
        <translation>Módulo multimédia indisponível</translation>
    </message>
    <message>
        <source>%1 was disconnected</source>
        <translation>A câmara %1 foi desligada</translation>
    </message>
    <message>
        <source>QR scanner</source>
        <translation>Leitor de códigos QR</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Nenhuma câmara encontrada</translation>
    </message>
    <message>
        <source>Camera unavailable</source>
        <translation>Câmara indisponível</translation>
    </message>
    <message>
        <source>Camera unavailable: %1</source>
        <translation>Câmara indisponível: %1</translation>
    </message>
    <message>
        <source>Starting camera…</source>
        <translation>A iniciar a câmara…</translation>
    </message>
    <message>
        <source>About Us</source>
        <extracomment>Heading and top bar title of the about screen</extracomment>
        <translation>Sobre nós</translation>
    </message>
    <message>
        <source>We connect great products and services with the masses, bringing a sense of nostalgia and appreciation for great service.</source>
        <translation>Ligamos excelentes produtos e serviços a toda a gente, com um toque de nostalgia e o gosto pelo bom atendimento.</translation>
    </message>
    <message>
        <source>Our simple rewards system helps businesses celebrate their loyal customers, enhancing the shopping experience and encouraging lasting connections.</source>
        <translation>O nosso sistema de recompensas simples ajuda as lojas a valorizar os clientes fiéis, melhorando a experiência de compra e criando relações duradouras.</translation>
    </message>
    <message>
        <source>Rate Us on App Store</source>
        <extracomment>Button on the about screen: opens the terminal&apos;s page in the desktop&apos;s software centre</extracomment>
        <translation>Avalie a aplicação</translation>
    </message>
    <message>
        <source>Backend: %1</source>
        <extracomment>Small line at the foot of the about screen; %1 is the server address this terminal uses</extracomment>
        <translation>Servidor: %1</translation>
    </message>
    <message>
        <source>Please enter customer card number:</source>
        <translation>Introduza o número do cartão do cliente:</translation>
    </message>
    <message>
        <source>Card Number</source>
        <extracomment>Label of the field for a loyalty card&apos;s number
----------
Tile on the loyalty home: opens the screen where a customer&apos;s card number is typed</extracomment>
        <translation>Número do cartão</translation>
    </message>
    <message>
        <source>Please enter a valid 16-digit card number</source>
        <translation>Introduza um número de cartão válido, com 16 dígitos</translation>
    </message>
    <message>
        <source>Capture Card Number</source>
        <extracomment>Top bar title of the screen where a card number is typed to load a stamp</extracomment>
        <translation>Introduzir número do cartão</translation>
    </message>
    <message>
        <source>Please enter customer phone number:</source>
        <translation>Introduza o número de telefone do cliente:</translation>
    </message>
    <message>
        <source>Capture Phone Number</source>
        <extracomment>Top bar title of the screen where a phone number is typed to load a stamp</extracomment>
        <translation>Introduzir número de telefone</translation>
    </message>
    <message>
        <source>Scan Barcode | QR Code</source>
        <extracomment>Top bar title of the camera scan screens: a barcode or a QR code is read</extracomment>
        <translation>Ler código de barras | QR</translation>
    </message>
    <message>
        <source>Event Code</source>
        <extracomment>Label of the field for a ticket&apos;s code</extracomment>
        <translation>Código do bilhete</translation>
    </message>
    <message>
        <source>Please enter a code.</source>
        <translation>Introduza um código.</translation>
    </message>
    <message>
        <source>Capture Code</source>
        <extracomment>Top bar title of the screen where a ticket&apos;s code is typed to check it</extracomment>
        <translation>Introduzir código</translation>
    </message>
    <message>
        <source>🎟 Event Ticket Scanner</source>
        <extracomment>Tile on the home screen: opens the door&apos;s ticket checking</extracomment>
        <translation>🎟 Leitor de bilhetes</translation>
    </message>
    <message>
        <source>🎁 Loyalty Program Scanner</source>
        <extracomment>Tile on the home screen: opens the loyalty stamps</extracomment>
        <translation>🎁 Programa de fidelização</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tile on the home screen and the settings screen&apos;s title (a noun)
----------
Drawer entry: opens the settings screen</extracomment>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Let’s get started with your journey!</source>
        <translation>Vamos começar!</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>Top bar title of the home screens (a noun: the starting screen)
----------
Drawer entry: opens the start screen
----------
Button of the capture and registration forms: back to the start screen</extracomment>
        <translation>Início</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <extracomment>The home screen&apos;s greeting; %1 is the signed-in person&apos;s name</extracomment>
        <translation>Olá, %1 👋</translation>
    </message>
    <message>
        <source>Select Event</source>
        <extracomment>Counter card of the events home, in place of the event&apos;s name: none is chosen yet</extracomment>
        <translation>Selecione um evento</translation>
    </message>
    <message>
        <source>Scans: %1</source>
        <extracomment>Counter card of the events home: the tickets let in on this terminal; %1 is the count</extracomment>
        <translation>Leituras: %1</translation>
    </message>
    <message>
        <source>Scans</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the events home (a noun)</extracomment>
        <translation>Leituras</translation>
    </message>
    <message>
        <source>Enter Code</source>
        <extracomment>Card button on the events home: opens the screen where a ticket&apos;s code is typed</extracomment>
        <translation>Introduzir código</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Tile on a home screen (a verb): opens the camera scanner</extracomment>
        <translation>Ler código</translation>
    </message>
    <message>
        <source>Events Home</source>
        <extracomment>Top bar title of the ticket checking&apos;s home screen</extracomment>
        <translation>Eventos</translation>
    </message>
    <message>
        <source>Select a Program</source>
        <extracomment>Counter card of the loyalty home, in place of the program&apos;s name: none is chosen yet</extracomment>
        <translation>Selecione um programa</translation>
    </message>
    <message>
        <source>Stamps: %1</source>
        <extracomment>Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count</extracomment>
        <translation>Carimbos: %1</translation>
    </message>
    <message>
        <source>Stamps</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the loyalty home</extracomment>
        <translation>Carimbos</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Tile on the loyalty home: opens the screen where a customer&apos;s phone number is typed</extracomment>
        <translation>Número de telefone</translation>
    </message>
    <message>
        <source>Add User</source>
        <extracomment>Tile on the loyalty home: opens the form that registers a new customer</extracomment>
        <translation>Novo cliente</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the dialog after a refused sign-in (a noun)</extracomment>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Incorrect username or password. If you&apos;ve forgotten your password, please reset it on the portal.</source>
        <translation>Utilizador ou palavra-passe incorretos. Se se esqueceu da palavra-passe, redefina-a no portal.</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Sessão não guardada</translation>
    </message>
    <message>
        <source>You are signed in and can work as usual, but your sign-in could not be saved on this computer. The next time Tavrin starts, you will need to sign in again. If you see this often, tell whoever looks after this computer.</source>
        <translation>Tem a sessão iniciada e pode trabalhar normalmente, mas não foi possível guardar a sessão neste computador. Da próxima vez que o Tavrin arrancar, terá de iniciar sessão novamente. Se isto acontecer muitas vezes, avise quem trata deste computador.</translation>
    </message>
    <message>
        <source>Logging you in...</source>
        <extracomment>Shown for a moment while a stored sign-in is checked</extracomment>
        <translation>A iniciar sessão...</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>Title of the sign-in screen (its bar and its card) and the button that signs in</extracomment>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Tavrin icon</source>
        <extracomment>Accessible name of the product&apos;s icon on the sign-in card</extracomment>
        <translation>Ícone do Tavrin</translation>
    </message>
    <message>
        <source>Your Email...</source>
        <extracomment>Placeholder of the sign-in&apos;s e-mail field</extracomment>
        <translation>O seu e-mail...</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Placeholder of the sign-in&apos;s password field</extracomment>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Onboard Customer</source>
        <extracomment>Top bar title of the form that registers a new customer in the loyalty program</extracomment>
        <translation>Novo cliente</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Nome do cliente</translation>
    </message>
    <message>
        <source>Email (Optional)</source>
        <translation>E-mail (opcional)</translation>
    </message>
    <message>
        <source>Opt-in for Marketing</source>
        <extracomment>Switch on the new customer&apos;s form: the customer agrees to receive marketing</extracomment>
        <translation>Aceita comunicações de marketing</translation>
    </message>
    <message>
        <source>Enter all required fields!</source>
        <translation>Preencha todos os campos obrigatórios!</translation>
    </message>
    <message>
        <source>Customer successfully onboarded!</source>
        <translation>Cliente registado com sucesso!</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Notice after the backend refused a new customer; %1 is its reason, as it sends it</extracomment>
        <translation>Erro: %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <extracomment>The introduction screen&apos;s one button, in capitals: leads to the sign-in</extracomment>
        <translation>COMEÇAR</translation>
    </message>
    <message>
        <source>selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: the terminal&apos;s choice</extracomment>
        <translation>selecionado</translation>
    </message>
    <message>
        <source>not selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: not the terminal&apos;s choice</extracomment>
        <translation>não selecionado</translation>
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
        <translation>Erro na lista de programas</translation>
    </message>
    <message>
        <source>Event list error</source>
        <extracomment>Accessible name of the line that tells why the events could not be loaded</extracomment>
        <translation>Erro na lista de eventos</translation>
    </message>
    <message>
        <source>Dialog</source>
        <extracomment>Accessible name of a dialog that has no title</extracomment>
        <translation>Caixa de diálogo</translation>
    </message>
    <message>
        <source>Error!</source>
        <extracomment>Title of the dialog that reports a failed request</extracomment>
        <translation>Erro!</translation>
    </message>
    <message>
        <source>%1 / %2 points</source>
        <extracomment>A customer&apos;s points against the program&apos;s goal: %1 the balance, %2 the goal</extracomment>
        <translation>%1 / %2 pontos</translation>
    </message>
    <message>
        <source>Points Captured!</source>
        <extracomment>Title of the dialog after a stamp was given, while the goal is not reached yet</extracomment>
        <translation>Pontos registados!</translation>
    </message>
    <message>
        <source>Customer points successfully saved.</source>
        <translation>Pontos do cliente guardados com sucesso.</translation>
    </message>
    <message>
        <source>Progress towards the goal</source>
        <translation>Progresso até ao objetivo</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>How far the customer is towards the goal, read out by a screen reader: %1 the percentage</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Success animation</source>
        <translation>Animação de sucesso</translation>
    </message>
    <message>
        <source>Goal Reached!</source>
        <extracomment>Title of the dialog after the stamp that completes the customer&apos;s goal</extracomment>
        <translation>Objetivo alcançado!</translation>
    </message>
    <message>
        <source>Congratulations! Customer has reached their goal!</source>
        <translation>Parabéns! O cliente alcançou o objetivo!</translation>
    </message>
    <message>
        <source>Scan Code</source>
        <extracomment>Caption above the scanner&apos;s buttons on the scan screens</extracomment>
        <translation>Ler código</translation>
    </message>
    <message>
        <source>loading</source>
        <extracomment>Flash or camera button while the camera has not reported its state yet</extracomment>
        <translation>a carregar</translation>
    </message>
    <message>
        <source>pause</source>
        <extracomment>Button: pauses the scanner&apos;s camera</extracomment>
        <translation>pausar</translation>
    </message>
    <message>
        <source>resume</source>
        <extracomment>Button: resumes the paused scanner&apos;s camera</extracomment>
        <translation>retomar</translation>
    </message>
    <message>
        <source>Flash: true</source>
        <extracomment>Flash button: the camera&apos;s flash is on</extracomment>
        <translation>Flash: ligado</translation>
    </message>
    <message>
        <source>Flash: false</source>
        <extracomment>Flash button: the camera&apos;s flash is off</extracomment>
        <translation>Flash: desligado</translation>
    </message>
    <message>
        <source>Camera facing front</source>
        <extracomment>Camera button: the scanner uses the camera on the screen&apos;s side</extracomment>
        <translation>Câmara frontal</translation>
    </message>
    <message>
        <source>Camera facing back</source>
        <extracomment>Camera button: the scanner uses the camera on the back of the device</extracomment>
        <translation>Câmara traseira</translation>
    </message>
    <message>
        <source>Error animation</source>
        <translation>Animação de erro</translation>
    </message>
    <message>
        <source>Ticket Valid</source>
        <extracomment>Title of the verdict on a scanned ticket that lets the holder in</extracomment>
        <translation>Bilhete válido</translation>
    </message>
    <message>
        <source>Ticket Invalid</source>
        <extracomment>Title of the verdict on a scanned ticket that is refused</extracomment>
        <translation>Bilhete inválido</translation>
    </message>
    <message>
        <source>The ticket is valid!</source>
        <translation>O bilhete é válido!</translation>
    </message>
    <message>
        <source>This ticket is not recognized. Please try again.</source>
        <translation>Este bilhete não foi reconhecido. Tente novamente.</translation>
    </message>
    <message>
        <source>Valid Ticket! Access Granted.</source>
        <translation>Bilhete válido! Entrada autorizada.</translation>
    </message>
    <message>
        <source>Invalid Ticket! Access Denied.</source>
        <translation>Bilhete inválido! Entrada recusada.</translation>
    </message>
    <message>
        <source>Choose country</source>
        <extracomment>Name of the phone field&apos;s country picker for assistive technology</extracomment>
        <translation>Escolher país</translation>
    </message>
    <message>
        <source>Search country</source>
        <extracomment>Prompt in the country picker&apos;s search box: type a country&apos;s name or dial code</extracomment>
        <translation>Pesquisar país</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Países</translation>
    </message>
    <message>
        <source>Logout</source>
        <extracomment>Drawer entry: signs the staff member out</extracomment>
        <translation>Terminar sessão</translation>
    </message>
    <message>
        <source>Navigation menu</source>
        <translation>Menu de navegação</translation>
    </message>
    <message>
        <source>Close navigation menu</source>
        <translation>Fechar o menu de navegação</translation>
    </message>
    <message>
        <source>User: %1</source>
        <extracomment>The drawer&apos;s line naming the signed-in staff member; %1 is the name</extracomment>
        <translation>Utilizador: %1</translation>
    </message>
    <message>
        <source>Loyalty Loader</source>
        <extracomment>Drawer entry: opens the screen that gives loyalty stamps to customers</extracomment>
        <translation>Programa de fidelização</translation>
    </message>
    <message>
        <source>Ticket Scanner</source>
        <extracomment>Drawer entry: opens the screen that checks event tickets at the door</extracomment>
        <translation>Leitor de bilhetes</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Drawer entry: opens the screen about the program and the company</extracomment>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Loading</source>
        <extracomment>Accessible name of a spinner while a request runs</extracomment>
        <translation>A carregar</translation>
    </message>
    <message>
        <source>Submit</source>
        <extracomment>The button that sends a form</extracomment>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Invalid Mobile Number</source>
        <translation>Número de telefone inválido</translation>
    </message>
    <message>
        <source>Country: %1, +%2</source>
        <extracomment>Accessible name of the phone field&apos;s country button: %1 the country&apos;s name, %2 its calling code</extracomment>
        <translation>País: %1, +%2</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Abrir o menu de navegação</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Tooltip of the button that opens the navigation drawer</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Failed to log in</source>
        <translation>Não foi possível iniciar sessão</translation>
    </message>
    <message>
        <source>Failed to verify code</source>
        <translation>Não foi possível verificar o código</translation>
    </message>
    <message>
        <source>Failed to fetch events</source>
        <translation>Não foi possível obter os eventos</translation>
    </message>
    <message>
        <source>Failed to fetch programs</source>
        <translation>Não foi possível obter os programas</translation>
    </message>
    <message>
        <source>Failed to load points</source>
        <translation>Não foi possível adicionar os pontos</translation>
    </message>
    <message>
        <source>Camera facing %1</source>
        <extracomment>Camera button: %1 is the camera&apos;s own name, as the device gives it</extracomment>
        <translation>Câmara: %1</translation>
    </message>
</context>
</TS>
